// The registry reader against the real (Wine) registry, on a scratch key under HKEY_CURRENT_USER.
#include "settings/SettingsReader.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

namespace {

// ctest runs the cases in parallel, so each has a scratch key of its own.
std::string ScratchKeyOf(const char *testName)
{
    return std::string("Software\\CorvessaTests\\SettingsReader\\") + testName + "\\";
}

struct StoredValue {
    const char *name;
    DWORD type;
    std::string data;   // exactly the bytes stored, terminating zero included where wanted
};

class SettingsReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = ScratchKeyOf(::testing::UnitTest::GetInstance()->current_test_info()->name());
        scratchKey = scratch.c_str();
        RegDeleteTreeA(HKEY_CURRENT_USER, scratchKey);
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, scratchKey, 0, NULL, 0,
                                                 KEY_ALL_ACCESS, NULL, &key, NULL));
    }
    void TearDown() override
    {
        RegCloseKey(key);
        RegDeleteTreeA(HKEY_CURRENT_USER, scratchKey);
    }
    // Stores the bytes as given. RegSetValueExA adds a zero to a string whose next byte in
    // memory is zero, so the buffer carries a non-zero guard byte, and the stored size is checked.
    void Store(const StoredValue &value)
    {
        std::string buffer = value.data + "#";
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, value.name, 0, value.type,
                                                (const BYTE *)buffer.data(), value.data.size()));
        DWORD size = 0;
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, value.name, NULL, NULL, NULL, &size));
        ASSERT_EQ(value.data.size(), size) << value.name;
    }
    std::string Read(const char *name)
    {
        return ReadRegistryString(scratchKey, name, HKEY_CURRENT_USER).Bytes;
    }
    std::string scratch;
    const char *scratchKey = nullptr;
    HKEY key = NULL;
};

TEST_F(SettingsReader, ReturnsWhatEachKindOfValueHolds)
{
    const std::string gbk = "服务器 用户名";   // GBK bytes, two per character
    const struct {
        StoredValue stored;
        std::string expected;
    } cases[] = {
        {{"Plain", REG_SZ, std::string("ssh.example", 12)}, "ssh.example"},
        {{"Expand", REG_EXPAND_SZ, std::string("%HOME%\\x", 9)}, "%HOME%\\x"},
        {{"Gbk", REG_SZ, gbk + '\0'}, gbk},
        {{"OnlyZero", REG_SZ, std::string(1, '\0')}, ""},
        {{"NoData", REG_SZ, ""}, ""},
        {{"NoTerminator", REG_SZ, "abc"}, "abc"},
        {{"Longest", REG_SZ, std::string(255, 'x') + '\0'}, std::string(255, 'x')},
        {{"LongestNoTerminator", REG_SZ, std::string(255, 'y')}, std::string(255, 'y')},
        {{"TooLong", REG_SZ, std::string(256, 'x') + '\0'}, ""},
        {{"TooLongNoTerminator", REG_SZ, std::string(256, 'y')}, ""},
        {{"Number", REG_DWORD, std::string("\x16\0\0\0", 4)}, ""},
        {{"Binary", REG_BINARY, std::string("ab\0", 3)}, ""},
    };
    for (const auto &c : cases)
        Store(c.stored);
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, Read(c.stored.name)) << c.stored.name;
}

TEST_F(SettingsReader, MissingKeyOrValueGivesEmptyText)
{
    EXPECT_EQ("", Read("Absent"));
    EXPECT_EQ(std::string(), ReadRegistryString("Software\\CorvessaTests\\NoSuchKey\\", "Server",
                                     HKEY_CURRENT_USER).Bytes);
}

TEST_F(SettingsReader, SeesChangesBetweenCalls)
{
    Store({"Server", REG_SZ, std::string("first", 6)});
    EXPECT_EQ("first", Read("Server"));
    Store({"Server", REG_SZ, std::string("second", 7)});
    EXPECT_EQ("second", Read("Server"));
}

TEST(AutoConnectSwitch, OnOnlyForExactlyOne)
{
    EXPECT_TRUE(IsSwitchedOn("1"));
    for (const char *off : {"", "0", "01", "1 ", " 1", "true", "11"})
        EXPECT_FALSE(IsSwitchedOn(off)) << '"' << off << '"';
}

}
