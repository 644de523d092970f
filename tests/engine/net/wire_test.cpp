/*
 * Pins the byte form of values and messages. ExpectForm encodes a value, compares it with bytes
 * written out by hand, reads it back and then tries each cut-off prefix. The message structs hand
 * their fields to the codec through WireFields. Further tests cover length limits and two message
 * types that share an id.
 */
#include "engine/net/messages.h"
#include "engine/net/protocol.h"
#include "support/test_support.h"

using namespace Engine;
using namespace Engine::Net;

namespace {

enum class Role { Teacher, Student };

struct User {
    std::string name;
    bool operator==(const User&) const = default;
    friend auto WireFields(User& user) { return std::tie(user.name); }
};

struct CreatePlayer {
    static constexpr std::string_view WireName = "Networking.AnatomyNetworkManager+CreatePlayerMessage";
    Role role{};
    std::int32_t mode = 0;
    User user;
    // The tie holds references, so that decoding can fill the fields, and its order is their order
    // in the bytes.
    friend auto WireFields(CreatePlayer& m) { return std::tie(m.role, m.mode, m.user); }
};

template <class T>
void ExpectForm(const T& value, const Bytes& bytes) {
    SCOPED_TRACE(typeid(T).name());
    EXPECT_EQ(Encode(value), bytes);
    EXPECT_TRUE(Decode<T>(bytes) == value);
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(Decode<T>(ByteView(bytes).first(size)), WireError) << "cut to " << size;
}

TEST(Wire, NamesHashAsEveryPeerExpects) {
    EXPECT_EQ(NameHash(""), 23u);
    EXPECT_EQ((CallName{"Networking.NetworkRequestHandler", "CmdSetServerConnectionId"}.Hash()), 1667764293);
    EXPECT_EQ((CallName{"Networking.NetworkRequestHandler", "TargetRaiseException"}.Hash()), 1034831637);
    // After two id bytes come the role as four bytes, low byte first, the mode as four more, and
    // the name: 4, which is its three bytes plus one, then the letters.
    EXPECT_EQ(Pack(CreatePlayer{Role::Student, 0, {"Ann"}}),
              (Bytes{0xF6, 0x26, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0x41, 0x6E, 0x6E}));
    EXPECT_EQ(Encode(CallMessage{.object = 7, .component = 2, .function = -2, .arguments = {9}}),
              (Bytes{7, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9}));
}

TEST(Wire, EachValueHasItsFormAndNoShorterOneIsRead) {
    using Ints = std::vector<std::int32_t>;
    ExpectForm(true, {1});
    ExpectForm(std::uint64_t(0x0102), {2, 1, 0, 0, 0, 0, 0, 0});
    ExpectForm(std::string(), {1, 0});
    // A text's length counts UTF-8 bytes plus one, which leaves 0 to mean null. This one letter
    // takes two bytes and so gives 3.
    ExpectForm(std::string("ž"), {3, 0, 0xC5, 0xBE});
    ExpectForm(std::optional<std::string>(), {0, 0});
    ExpectForm(Bytes{5}, {2, 0, 0, 0, 5});
    ExpectForm(std::optional<Bytes>(), {0, 0, 0, 0});
    ExpectForm(Ints{}, {0, 0, 0, 0});
    ExpectForm(Ints{3}, {1, 0, 0, 0, 3, 0, 0, 0});
    // A list stores its plain count, so null has to be -1 here, whereas for Bytes it is 0.
    ExpectForm(std::optional<Ints>(), {0xFF, 0xFF, 0xFF, 0xFF});
    ExpectForm(std::optional<User>(), {0});
    ExpectForm(std::optional<User>({"A"}), {1, 2, 0, 'A'});
    // The first four bytes are reversed, then two pairs, while the last eight keep their order.
    ExpectForm(Guid{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
               {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15});
    ExpectForm(Vec3(1, 2, 0), {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0});
    // The constructor takes w first, but the wire carries x, y, z, w.
    ExpectForm(Quat(4, 1, 2, 3), Encode(1.f, 2.f, 3.f, 4.f));
    ExpectForm(Color{1, 2, 3, 4}, Encode(1.f, 2.f, 3.f, 4.f));
}

TEST(Wire, LengthsAreBounded) {
    const Bytes longest = Encode(std::string(32767, 'x'));
    EXPECT_EQ(Reader(longest).Read<std::uint16_t>(), 32768);
    EXPECT_EQ(Decode<std::string>(longest).size(), 32767u);
    EXPECT_THROW(Encode(std::string(32768, 'x')), WireError);

    // The prefix 32769 promises 32768 bytes and all of them are supplied, so it is the limit that
    // must refuse the text, not a lack of data.
    Bytes tooLong = Encode(std::uint16_t(32769));
    tooLong.resize(2 + 32768);
    EXPECT_THROW(Decode<std::string>(tooLong), WireError);
    EXPECT_THROW(Decode<std::vector<Vec3>>(Encode(std::int32_t(0x7FFFFFFF))), WireError);
    EXPECT_THROW(Decode<std::vector<Vec3>>(Encode(std::int32_t(-2))), WireError);
    EXPECT_THROW(Decode<Bytes>(Encode(std::uint32_t(0xFFFFFFFF))), WireError);
    EXPECT_THROW(Decode<bool>(Bytes{1, 1}), WireError);
}

// Two names whose ids are alike.
struct Pause {
    static constexpr std::string_view WireName = "Networking.Ab";
    bool on = false;
    friend auto WireFields(Pause& m) { return std::tie(m.on); }
};
struct Score {
    static constexpr std::string_view WireName = "Networking.BC";
    std::int32_t points = 0;
    friend auto WireFields(Score& m) { return std::tie(m.points); }
};

TEST(Wire, AMessageWhoseIdIsTakenIsRefusedButItsOwnTypeMayHandItOn) {
    // Without this collision the last expectation would prove nothing, so it is checked at compile
    // time.
    static_assert(MessageId<Pause> == MessageId<Score>);
    MessageHandlers handlers;
    handlers.Set<Pause>([](Connection&, const Pause&) {});
    EXPECT_NO_THROW(handlers.Set<Pause>([](Connection&, const Pause&) {}));
    EXPECT_THROW(handlers.Set<Score>([](Connection&, const Score&) {}), std::logic_error);
}

} // namespace
