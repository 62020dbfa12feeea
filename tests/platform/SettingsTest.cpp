/*
 * Checks how Settings reads its JSON file through SaveFiles, falls back to defaults and writes a
 * changed value back. The tests put the file in place first and then build SaveFiles and Settings
 * on the same directory. A new Settings object plays the part of the next program start.
 */
#include "platform/Settings.h"

#include "platform/Log.h"
#include "platform/SaveFiles.h"
#include "tests/support/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { log.setEcho(false); }
    ~SettingsTest() override { fs::remove_all(dir); }

    void writeFile(const std::string& text) { std::ofstream(dir / fb::Settings::kFile, std::ios::binary) << text; }

    fs::path dir = forgebound::freshTestDir("settings");
    fb::Log log;
};

TEST_F(SettingsTest, WhatTheFileSaysOrTheDefaultWithAWarningNamingTheKey) {
    struct Case {
        const char* file; // nullptr: no file
        bool batterySaver;
        uintmax_t logFileBytes;
        const char* warning; // a text the log must hold, or nullptr for no warning
    };
    // The file counts in kilobytes and logFileBytes() in bytes, so an entry of 64 has to come out
    // as 65536.
    const uintmax_t kDefault = fb::Settings::kDefaultLogFileKB * 1024;
    const Case cases[] = {
        {nullptr, true, kDefault, nullptr},
        {R"({"batterySaver": false, "logFileKB": 64})", false, 64 * 1024, nullptr},
        {R"({"batterySaver": "off"})", true, kDefault, "\"batterySaver\" should be true or false; using true"},
        {R"({"logFileKB": 0})", true, kDefault, "\"logFileKB\" should be a whole number"},
        {R"({"logFileKB": 2.5})", true, kDefault, "\"logFileKB\" should be a whole number"},
        {R"({"logFileKB": -3})", true, kDefault, "\"logFileKB\" should be a whole number"},
        {R"({"somethingNewer": 1, "batterySaver": false})", false, kDefault, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Clears the previous case's file, so that a nullptr case really runs without one.
        // Removing a file that does not exist is not an error.
        fs::remove(dir / fb::Settings::kFile);
        if (c.file) writeFile(c.file);
        // A log of its own keeps one case's warning from being found in the next.
        fb::Log caseLog;
        caseLog.setEcho(false);
        fb::SaveFiles files(dir, caseLog);
        fb::Settings settings(files, caseLog);
        EXPECT_EQ(settings.batterySaver(), c.batterySaver);
        EXPECT_EQ(settings.logFileBytes(), c.logFileBytes);
        if (c.warning)
            EXPECT_TRUE(caseLog.contains(c.warning));
        else
            EXPECT_FALSE(caseLog.contains("warning"));
    }
}

TEST_F(SettingsTest, ASwitchedBatterySaverIsKeptForTheNextStartWithTheOtherEntries) {
    writeFile(R"({"logFileKB": 64})");
    {
        // The inner block ends the first pair's life before the second reads the file, so the
        // value must have reached the disk.
        fb::SaveFiles files(dir, log);
        fb::Settings settings(files, log);
        settings.setBatterySaver(false);
        EXPECT_FALSE(settings.batterySaver());
    }
    fb::SaveFiles files(dir, log);
    fb::Settings settings(files, log);
    EXPECT_FALSE(settings.batterySaver());
    // This entry was in the file before the switch and must survive the rewrite.
    EXPECT_EQ(settings.logFileBytes(), 64u * 1024);
}

TEST_F(SettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsHold) {
    // JSON cut off in the middle of a value, as an interrupted write might leave it.
    writeFile("{\"batterySaver\": fal");
    fb::SaveFiles files(dir, log);
    fb::Settings settings(files, log);
    EXPECT_TRUE(settings.batterySaver());
    bool keptAside = false;
    // Compares only the start of the name, so whatever follows ".corrupt" is left open.
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        keptAside =
            keptAside || e.path().filename().string().starts_with(std::string(fb::Settings::kFile) + ".corrupt");
    EXPECT_TRUE(keptAside);
    // The next switch writes a sound file again.
    settings.setBatterySaver(false);
    fb::Settings again(files, log);
    EXPECT_FALSE(again.batterySaver());
}

} // namespace
