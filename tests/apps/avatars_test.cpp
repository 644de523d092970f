#include "support/child_process.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <chrono>
#include <sstream>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

using Testing::FreeUdpPort;

/// A user at the start menu, in a process of its own.
class Member : public Testing::RoomPeer {
public:
    explicit Member(std::uint16_t discoveryPort) : RoomPeer({.discoveryPort = discoveryPort}) {}
};

/// How another member's figure looks from here: see `figure` in room_peer/main.cpp.
struct Seen {
    std::string avatar, tag, tagShown, head;
    float lag = 0;
    std::string at;
    int lines = 0;

    explicit Seen(const std::string& answer) {
        std::istringstream words(answer);
        float x = 0, y = 0, z = 0;
        words >> avatar >> tag >> tagShown >> head >> lag >> x >> y >> z >> lines;
        at = fmt::format("{} {} {}", x, y, z);
    }
};

/// Once the viewer has the member's figure, with the name that the member sent.
Seen FigureOf(Member& viewer, const std::string& name) {
    for (const auto end = std::chrono::steady_clock::now() + 60s;;) {
        try {
            return Seen(viewer.Answer("figure " + name));
        } catch (const std::runtime_error&) {
            if (std::chrono::steady_clock::now() > end) throw;
            viewer.Answer("wait 0.5");
        }
    }
}

TEST(Avatars, AnnChoosesHerFigureKeepsItAndTheRoomSeesItAsSheChose) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member ann(discovery), ben(discovery), cid(discovery);

    // The man, his next head, a hair colour, and her name.
    ann.Do({"wait until exists \"Multi user\"", "wait 1", "click Settings", "wait 0.6", "click Avatar", "wait 1",
            "click Man", "wait 0.5", "click \"Next Face\"", "click \"Hair colours\"", "wait 0.6",
            "click \"Hair palettes/Swatch 1\"", "click \"Player name clear\"", "click \"Player name\"", "type Ann",
            "click \"Confirm avatar\"", "wait 0.5"});
    const std::string chosen = ann.Answer("creator");
    EXPECT_EQ(ann.Answer("stored"), chosen);
    EXPECT_NE(chosen.find(R"("HeadShape":5,)"), std::string::npos) << chosen; // The second of the men's heads.
    EXPECT_NE(chosen.find(R"("HairColor":{"r":0.16470589,"g":0.14117648,"b":0.1254902,"a":1.0})"), std::string::npos)
        << chosen;
    EXPECT_NE(chosen.find(R"("Outfit":0,"Neckwear":0,"Eyewear":0)"), std::string::npos) << chosen;

    // After a restart the creator shows the same figure, and the field the same name.
    ann.Do({"restart", "wait until exists \"Multi user\"", "wait 1", "click Settings", "wait 0.6", "click Avatar",
            "wait 1", "expect text Ann"});
    EXPECT_EQ(ann.Answer("creator"), chosen);

    // In a room the others see her parts and colours, her name, and her body following her head.
    ann.Do({"click Back", "wait 0.6", "click Back", "wait 0.6", "click \"Multi user\"", "wait 1", "click \"New room\"",
            "wait 1", "click \"Room name\"", "type Room", "click \"Create room\""});
    ann.Await("scene \"Main 1\"");
    ann.Do({"wait 4"});
    const auto join = [](Member& member) {
        member.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1",
                   "click \"Find room\"", "wait 1"});
        member.Await("text Room", 10s);
        member.Do({"click \"Room list/Join\""});
        member.Await("scene \"Main 1\"");
    };
    join(ben);

    Seen seen = FigureOf(ben, "Ann");
    EXPECT_EQ(seen.avatar, chosen);
    EXPECT_EQ(seen.tag, "Ann");
    EXPECT_EQ(seen.tagShown, "shown");
    EXPECT_EQ(seen.head, "shown");
    EXPECT_LT(seen.lag, 5);

    // She turns her head far; her body follows within a second, as it would not in a hundred at the slowest rate.
    ann.Do({"turn head by 0 70 0 over 0.3", "wait 1.5"});
    ben.Do({"wait 0.5"});
    EXPECT_LT(FigureOf(ben, "Ann").lag, 8);

    // Her laser line shows only while her pointer is on.
    EXPECT_EQ(FigureOf(ben, "Ann").lines, 0);
    ann.Do({"move left to -0.2 1.4 0.3", "press left.x", "wait 0.5"});
    ben.Do({"wait 0.5"});
    EXPECT_EQ(FigureOf(ben, "Ann").lines, 1);
    ann.Do({"release left.x", "wait 0.5"});
    ben.Do({"wait 0.5"});
    EXPECT_EQ(FigureOf(ben, "Ann").lines, 0);

    // And she sees him as he was stored at his first start, under the name that he goes by.
    EXPECT_EQ(FigureOf(ann, "Student").avatar, ben.Answer("stored"));

    // A third sees both, one of them in a tie and a headset.
    const std::string dressed =
        R"({"HeadShape":3,"BodyShape":8,"Hairstyle":2,"Outfit":0,"Neckwear":2,"Eyewear":1,)"
        R"("SkinColor":{"r":0.66,"g":0.45,"b":0.3,"a":1.0},"HairColor":{"r":0.16,"g":0.14,"b":0.12,"a":1.0},)"
        R"("PrimaryColor":{"r":0.18,"g":0.43,"b":0.45,"a":1.0},"SecondaryColor":{"r":0.95,"g":0.92,"b":0.78,"a":1.0}})";
    cid.Do({"wait until exists \"Multi user\"", "store Cid " + dressed});
    join(cid);
    ann.Do({"turn head by 0 -70 0 over 0.3", "wait 1"});
    const std::string cidStored = cid.Answer("stored");
    // Her name comes with her player, and her figure just after it.
    for (Member* viewer : {&ann, &ben})
        viewer->Await("Cid's figure", [&] { return FigureOf(*viewer, "Cid").avatar == cidStored; }, 10s);
    EXPECT_EQ(FigureOf(cid, "Student").avatar, ben.Answer("stored"));
    // Ben looks between the two, a little below their heads.
    std::istringstream annAt(FigureOf(ben, "Ann").at), cidAt(FigureOf(ben, "Cid").at);
    Vec3 a, c;
    annAt >> a.x >> a.y >> a.z;
    cidAt >> c.x >> c.y >> c.z;
    const Vec3 between = (a + c) * 0.5f - Vec3(0, 0.25f, 0);
    ben.Do({"wait 1", fmt::format("look point {} {} {}", between.x, between.y, between.z), "wait 1",
            "screenshot avatars_in_a_room.png"});
}

} // namespace
