#include "mqtt/broker_address.h"

#include "portable/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace servopanel::mqtt {

TEST(BrokerAddress, IsAHostAPortOrASocket)
{
    const auto text = [](std::string_view written) {
        const auto parsed = parseBrokerAddress(written);
        const auto* const address = std::get_if<BrokerAddress>(&parsed);
        return address ? address->text() : "error: " + std::get<std::string>(parsed);
    };
    EXPECT_EQ(text("127.0.0.1"), "127.0.0.1:1883");
    EXPECT_EQ(text("localhost:8883"), "localhost:8883");
    EXPECT_EQ(text("[::1]:8883"), "[::1]:8883");
    EXPECT_EQ(text("[::1]"), "[::1]:1883");
    EXPECT_EQ(text("unix:/run/broker"), "unix:/run/broker");
    for (const char* wrong : {"", ":1883", "host:", "host:0", "host:65536", "host:1883x", "host:-1", "[::1",
             "[::1]x", "unix:", "unix:relative"})
        EXPECT_EQ(text(wrong).substr(0, 6), "error:") << wrong;
}

TEST(BrokerAddress, LeavesThisMachineOnlyEncrypted)
{
    BrokerAddress address;
    EXPECT_EQ(problemOf(address), "");
    address.host = "10.0.0.7";
    EXPECT_NE(problemOf(address).find("10.0.0.7:1883"), std::string::npos);
    for (const char* host : {"127.evil.example", "127.0.0.1.example", "127.1", "::2", "localhost.example"}) {
        address.host = host;
        EXPECT_NE(problemOf(address), "") << host;
    }
    for (const char* host : {"127.0.0.1", "127.8.8.8", "::1", "localhost"}) {
        address.host = host;
        EXPECT_EQ(problemOf(address), "") << host;
    }
    address.host = "10.0.0.7";
    address.authority = "/nowhere/ca.pem";
    EXPECT_EQ(problemOf(address), "/nowhere/ca.pem: cannot be read");
    address.authority = SERVOPANEL_TESTS_DIR "/CMakeLists.txt";
    EXPECT_EQ(problemOf(address), "");
    address.certificate = address.authority;
    EXPECT_NE(problemOf(address), "");
}

TEST(BrokerAddress, ASecretIsForItsOwnerAndInNoProject)
{
    using std::filesystem::perms;
    const tests::TemporaryFolder folder;
    BrokerAddress address;
    address.authority = address.certificate = SERVOPANEL_TESTS_DIR "/CMakeLists.txt";
    address.key = folder.file("keys/P1/key.pem", "-----BEGIN PRIVATE KEY-----\n");
    const auto problem = [&](perms mode) {
        std::filesystem::permissions(address.key, mode);
        return problemOf(address);
    };
    EXPECT_EQ(problem(perms::owner_read), "");
    EXPECT_EQ(problem(perms::owner_read | perms::group_read), "") << "of a service";
    EXPECT_EQ(problem(perms::owner_read | perms::others_read),
        address.key.string() + ": everybody can read it; it must belong to its user alone (chmod 600)");
    folder.file("project.json");
    EXPECT_EQ(problem(perms::owner_read),
        address.key.string() + ": is in a project, which is copied and sent around");

    BrokerAddress named;
    named.user = "P1";
    named.passwordFile = folder.file("keys/password");
    EXPECT_NE(problemOf(named), "");
    std::filesystem::remove(folder.path() / "project.json");
    std::filesystem::permissions(named.passwordFile, perms::owner_read);
    EXPECT_EQ(problemOf(named), "");
}

TEST(BrokerAddress, AnEncryptedKeyIsRefused)
{
    const tests::TemporaryFolder folder;
    const auto key = folder.file("key.pem");
    std::filesystem::permissions(
        key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    BrokerAddress address;
    address.authority = address.certificate = SERVOPANEL_TESTS_DIR "/CMakeLists.txt";
    address.key = key;
    for (const char* text : {"-----BEGIN ENCRYPTED PRIVATE KEY-----\n",
             "-----BEGIN EC PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n"}) {
        std::ofstream{key} << text;
        EXPECT_EQ(
            problemOf(address), key.string() + ": is encrypted, and nobody is there to type its password");
    }
    std::ofstream{key} << "-----BEGIN PRIVATE KEY-----\n";
    EXPECT_EQ(problemOf(address), "");
}

} // namespace servopanel::mqtt
