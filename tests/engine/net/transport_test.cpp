#include "engine/net/transport.h"

#include <gmock/gmock.h>

using namespace Engine::Net;

namespace {

TEST(TransportAddress, ReadsAndWritesItsTextForm) {
    EXPECT_EQ(TransportAddress::Parse("enet://10.0.0.7:47810"), (TransportAddress{"enet", "10.0.0.7", 47810}));
    // The path after the port is dropped and does not make the address invalid.
    EXPECT_EQ(TransportAddress::Parse("relay://relay.school.example:9000/room/4"),
              (TransportAddress{"relay", "relay.school.example", 9000}));
    EXPECT_EQ(TransportAddress::Parse("enet://[::1]:80"), (TransportAddress{"enet", "::1", 80}));
    EXPECT_EQ((TransportAddress{"enet", "::1", 80}).ToString(), "enet://[::1]:80");
    EXPECT_EQ((TransportAddress{"enet", "host", 7}).ToString(), "enet://host:7");

    // The port has to be a whole number from 1 to 65535, so 0, 65536 and 12x all fail.
    for (const char* bad : {"", "enet://", "10.0.0.7:47810", "://h:1", "enet://h", "enet://h:", "enet://:5",
                            "enet://h:0", "enet://h:65536", "enet://h:12x", "enet://[::1:80"})
        EXPECT_EQ(TransportAddress::Parse(bad), std::nullopt) << bad;
}

} // namespace
