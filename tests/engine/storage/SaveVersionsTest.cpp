// Save records with versions: each older file migrated step by step, a newer one left alone.
#include <gtest/gtest.h>

#include "engine/storage/SaveFile.h"
#include "tests/engine/storage/StorageTestSupport.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {
namespace fs = std::filesystem;

// A record whose format changed twice.
struct Lantern {
    int oilTenths = 0;  // oil in tenths of a unit
    bool lit = false;
};
// The key order listed here is the one the save test below expects byte for byte, with the version
// stamp after the fields.
LOAM_RECORD(Lantern, oilTenths, lit)

struct LanternSaveVersion {
    static constexpr int FirstRelease = 1;  // {"fuel": units}
    static constexpr int FuelIsOil = 2;     // "fuel" renamed "oil"
    static constexpr int OilInTenths = 3;   // "oil" in units -> "oilTenths" in tenths
    // A file stamped above this loads as NewerVersion. Raising it needs one more case in Migrate,
    // for the version that was current until then.
    static constexpr int Current = OilInTenths;
};

}  // namespace

// The unnamed namespace is closed around this because a specialisation must sit in a namespace
// that encloses its template. It must also come before the first load or save of a Lantern.
template <>
struct SaveRecordTraits<Lantern> {
    static constexpr int version = LanternSaveVersion::Current;
    // Takes the record one version up, from `from` to `from` + 1. No case falls through, so an old
    // file needs one call per version: {"fuel": 4} becomes {"oil": 4} at 1, then {"oilTenths": 40}
    // at 2.
    static void Migrate(Json& j, int from) {
        switch (from) {
            case LanternSaveVersion::FirstRelease:
                // A file may lack the field. Without this check, indexing the missing key would
                // add it as null and carry that null into "oil".
                if (j.contains("fuel")) {
                    j["oil"] = j["fuel"];
                    j.erase("fuel");
                }
                break;
            case LanternSaveVersion::FuelIsOil:
                if (j.contains("oil")) {
                    j["oilTenths"] = j["oil"].get<int>() * 10;
                    j.erase("oil");
                }
                break;
        }
    }
};

namespace {

using SaveVersionsTest = test::EngineTest;

TEST_F(SaveVersionsTest, EveryOlderVersionIsMigratedStepByStep) {
    struct Case {
        const char* text;
        int oilTenths;
    };
    // The first three rows hold the same 4 units in the format of their version and must all reach
    // 40 tenths. The last is already in tenths: 45 must stay 45, where a migration step run once
    // too often would give 450.
    const Case cases[] = {
        {R"({"fuel": 4, "lit": true})", 40},  // no stamp: version 1
        {R"({"fuel": 4, "lit": true, "saveVersion": 1})", 40},
        {R"({"oil": 4, "lit": true, "saveVersion": 2})", 40},
        {R"({"oilTenths": 45, "lit": true, "saveVersion": 3})", 45},
    };
    const fs::path path = dataDir / "lantern.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::WriteRaw(path, c.text);
        Lantern l;
        ASSERT_EQ(SaveFile::Load(path, l), LoadStatus::Loaded);
        EXPECT_EQ(l.oilTenths, c.oilTenths);
        EXPECT_TRUE(l.lit);
    }
    ASSERT_TRUE(SaveFile::Save(path, Lantern{45, true}));
    EXPECT_EQ(test::ReadRaw(path),
              "{\n    \"oilTenths\": 45,\n    \"lit\": true,\n    \"saveVersion\": 3\n}");
}

TEST_F(SaveVersionsTest, AFileOfANewerGameIsKeptUntouchedAndNeverOverwritten) {
    const fs::path path = dataDir / "lantern.json";
    // One version above the current one, with a field this game does not know. Rewriting the file
    // would lose "wick".
    const std::string newer = R"({"oilTenths": 45, "wick": 2, "saveVersion": 4})";
    test::WriteRaw(path, newer);
    Lantern l;
    l.oilTenths = 7;
    EXPECT_EQ(SaveFile::Load(path, l), LoadStatus::NewerVersion);
    EXPECT_EQ(l.oilTenths, 7) << "not loaded";
    EXPECT_TRUE(
        test::LogHas("was written by a newer version of the game (save version 4; this game reads up to 3); "
                     "it is kept untouched and not overwritten",
                     LogLevel::Error));
    EXPECT_FALSE(SaveFile::Save(path, Lantern{1, false}));
    // Work still queued in the background is finished first, so that a late write or backup would
    // show in the checks below.
    TextFile::Flush();
    EXPECT_EQ(test::ReadRaw(path), newer);
    EXPECT_FALSE(fs::exists(TextFile::BackupPath(path)));
    EXPECT_FALSE(fs::exists(SaveFile::CorruptPath(path)));

    Restart();  // a game that can read it (here: the protection ends with the run)
    EXPECT_FALSE(SaveFile::IsProtected(path));
}

TEST_F(SaveVersionsTest, AVersionStampThatIsNotAVersionIsADamagedFile) {
    const fs::path path = dataDir / "lantern.json";
    // A missing stamp means version 1, but one that is present must be a whole number from 1 up. A
    // string, a zero and a fraction are refused rather than read as some version.
    for (const char* text :
         {R"({"oilTenths": 1, "saveVersion": "3"})", R"({"oilTenths": 1, "saveVersion": 0})",
          R"({"oilTenths": 1, "saveVersion": 2.5})"}) {
        SCOPED_TRACE(text);
        test::WriteRaw(path, text);
        Lantern l;
        EXPECT_EQ(SaveFile::Load(path, l), LoadStatus::Corrupt);
        EXPECT_TRUE(test::LogHas("its save version is not a version", LogLevel::Error));
    }
}

// The same rules on bytes alone (what the fuzz targets drive).
TEST_F(SaveVersionsTest, DecodingBytesFollowsTheLoadRulesWithoutAnyFile) {
    struct Case {
        const char* text;
        LoadStatus status;
        int oilTenths;
    };
    const Case cases[] = {
        {R"({"fuel": 2})", LoadStatus::Loaded, 20},
        {R"({"oilTenths": 1, "saveVersion": 9})", LoadStatus::NewerVersion, -1},
        {R"({"oilTenths": 1e308})", LoadStatus::Corrupt, -1},
        {"", LoadStatus::Corrupt, -1},
        {"\xff\xfe{", LoadStatus::Corrupt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The -1 is a marker: where the status is not Loaded, it must still be there, which shows
        // that decoding left the caller's record alone.
        Lantern l{-1, false};
        std::string error;
        EXPECT_EQ(SaveFile::Decode(c.text, l, &error), c.status);
        EXPECT_EQ(l.oilTenths, c.oilTenths);
        // The error text belongs to damage alone. A newer version is reported by its status and
        // leaves the text empty.
        EXPECT_EQ(error.empty(), c.status != LoadStatus::Corrupt);
    }
}

}  // namespace
}  // namespace loam
