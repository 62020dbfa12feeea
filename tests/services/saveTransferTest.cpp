/*
 * Checks moving a save by hand as a text code: exporting it, importing it elsewhere and refusing
 * codes that hold no game. Without a save exchange the code passes through a file in the save
 * directory. With one, the front end receives the code and is asked for it. An import that
 * succeeds replaces the running game and keeps the old one as a version, while a refused or
 * cancelled one leaves the game as it was.
 */
#include "tests/services/CloudGame.h"

#include "services/SaveTransfer.h"
#include "ui/OptionsWindows.h"
#include "ui/mergeUIController.h"

#include "platform/SaveExchange.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <utility>

namespace forgebound::test {
namespace {

constexpr const char* kMainFile = "zuvuZevorGameDataFile201811.sgf";
constexpr const char* kOtherFile = "SaveData.sgf";

SaveTransfer& transfer(CloudGame& g) { return *g.engine().findComponent<SaveTransfer>(true); }

bool restarted(CloudGame& g) {
    // The old game must already be gone when this is called, as it is after an import outside a
    // frame. Otherwise its own save data would satisfy the condition at once.
    return g.runUntil([&] {
        auto* c = g.engine().singleton<mergeGameController>();
        return c && c->hasSaveData();
    });
}

bool noticeShown(CloudGame& g) {
    fb::Object* notice = g.engine().get(g.ui().saveNoticeWindow);
    // The notice may be missing, so the pointer is checked first. Being active in the hierarchy
    // also requires its parents to be active.
    return notice && notice->activeInHierarchy();
}

class SaveTransferTest : public testing::Test {
protected:
    void SetUp() override {
        backend_.name = "local";
        backend_.cloudDir = freshTestDir("services-transfer-cloud");
    }
    void TearDown() override { std::filesystem::remove_all(backend_.cloudDir); }
    CloudBackend backend_;
};

TEST_F(SaveTransferTest, AnExportedSaveImportsOnAnotherSaveDirectoryAndTheReplacedGameIsKeptAside) {
    CloudGame phone(backend_, "transfer-phone", 1234, 7);
    transfer(phone).exportSave();
    EXPECT_EQ(phone.summary()["saveTransfer"]["lastExport"], "ok");
    EXPECT_TRUE(noticeShown(phone));
    const std::string code = phone.fileText(SaveTransfer::kFileName);
    // rfind with start 0 can match only at the very beginning, so this tests that the code starts
    // with the prefix.
    ASSERT_EQ(code.rfind(SaveTransfer::kCodePrefix, 0), 0u);

    CloudGame tablet(backend_, "transfer-tablet", 5, 1);
    // The stream is a temporary that closes at the end of this statement, so the whole code is on
    // disk before importSave reads it.
    std::ofstream(tablet.dir() / SaveTransfer::kFileName) << code;
    transfer(tablet).importSave();
    ASSERT_TRUE(restarted(tablet));
    EXPECT_EQ(tablet.hero().moneyNum, 1234);
    EXPECT_EQ(tablet.game().saveRecord().gameData.gameLevel, 7);
    // The replaced game, as saved at the import, is kept as a version.
    fb::Json versions = tablet.summary()["versions"];
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]["description"], "import");
    EXPECT_EQ(versions[0]["progress"]["gold"], 5);
}

TEST_F(SaveTransferTest, ACodeThatIsNotAReadableSaveChangesNothingAndSaysSo) {
    CloudGame g(backend_, "transfer-refused", 5, 1);
    transfer(g).exportSave();
    const std::string good = g.fileText(SaveTransfer::kFileName);
    const std::string mainBefore = g.fileText(kMainFile), otherBefore = g.fileText(kOtherFile);
    // The cases fail at successive depths: the prefix, the encoding, the files inside, the save
    // entry, the entry's type and the second file. In the cut one, the added "!" is not a base64
    // sign.
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"no prefix", "hello"},
        {"cut", good.substr(0, good.size() / 2) + "!"},
        {"no files inside", SaveTransfer::kCodePrefix + std::string("e30=")}, // {}
        {"another game's file", SaveTransfer::encode(R"({"someOtherGame":{}})", "{}")},
        {"a save entry that is not a game", SaveTransfer::encode(R"({"zuvuZevorGameData201811":[1,2]})", "{}")},
        {"a default file that is not an object", SaveTransfer::encode(R"({"zuvuZevorGameData201811":{}})", "[]")},
    };
    mergeGameController* before = &g.game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The export above and the previous case leave the notice open. Hiding it first ties the
        // check at the end of the loop to this case.
        g.ui().window<OptionsWindows>().hideSaveNotice();
        EXPECT_FALSE(transfer(g).importCode(c.code));
        // Gives a replacement that was put off to a later frame the time to show itself.
        g.run(1);
        EXPECT_EQ(&g.game(), before);
        EXPECT_EQ(g.fileText(kMainFile), mainBefore);
        EXPECT_EQ(g.fileText(kOtherFile), otherBefore);
        EXPECT_EQ(g.summary()["saveTransfer"]["lastImport"], "refused");
        EXPECT_TRUE(noticeShown(g));
    }
}

TEST(SaveTransferCode, ACodeSurvivesThePasteOfALongTextWithLineBreaks) {
    // Raw strings, so the backslashes are part of the text. Accented and Chinese signs, an escaped
    // quote and an escaped backslash must come back byte for byte.
    const std::string main = R"({"k":"é 漢字 \" \\ end"})", other = R"({"LeaveGameFlag":true})";
    const std::string code = SaveTransfer::encode(main, other);
    // As a mail or a chat may wrap it: lines of 50 signs.
    std::string pasted = "  ";
    // The last piece may be shorter: a code of 120 signs becomes lines of 50, 50 and 20. The
    // breaks fall anywhere in the code, so decoding has to skip them along with the leading
    // blanks.
    for (size_t at = 0; at < code.size(); at += 50) pasted += code.substr(at, 50) + "\r\n";
    std::string problem;
    auto decoded = SaveTransfer::decode(pasted, problem);
    ASSERT_TRUE(decoded) << problem;
    EXPECT_EQ(decoded->mainText, main);
    EXPECT_EQ(decoded->otherText, other);
}

// A front end's exchange as the browser page behaves: storage refused, one export asked from the
// banner, an import window the player cancels.
struct FakeExchange : fb::SaveExchange {
    bool kept = false;
    int warnings = 0, offers = 0;
    bool exportAsked = true;
    std::string warning, offered;
    std::function<void(std::optional<std::string>)> waiting;
    bool offer(const std::string&, const std::string& text) override {
        ++offers;
        offered = text;
        return true;
    }
    void ask(const AskTexts&, std::function<void(std::optional<std::string>)> done) override {
        // Keeps the callback instead of answering, so the test can look at the open question first
        // and then play the player's answer.
        waiting = std::move(done);
    }
    bool storageKept() const override { return kept; }
    bool storagePersistent() const override { return false; }
    void warnStorageLost(const std::string& text, const std::string&) override {
        ++warnings;
        warning = text;
    }
    // Returns true on the first call and false afterwards, so the banner's request leads to one
    // export however often it is polled.
    bool takeExportRequest() override { return std::exchange(exportAsked, false); }
};

TEST_F(SaveTransferTest, StorageThatIsNotKeptIsToldOnceAndTheBannersExportHandsTheSaveOut) {
    CloudGame g(backend_, "transfer-exchange", 5, 1);
    auto owned = std::make_unique<FakeExchange>();
    // Taken before ownership moves to the engine. The object itself stays where it is, so the
    // reference is good for as long as the engine keeps the exchange.
    FakeExchange& exchange = *owned;
    g.engine().setSaveExchange(std::move(owned));
    g.run(1);
    EXPECT_EQ(exchange.warnings, 1);
    EXPECT_NE(exchange.warning.find("does not keep your progress"), std::string::npos);
    EXPECT_EQ(exchange.offers, 1);
    EXPECT_EQ(exchange.offered.rfind(SaveTransfer::kCodePrefix, 0), 0u);
    EXPECT_FALSE(g.summary()["saveTransfer"]["storageKept"]);

    transfer(g).importSave();
    EXPECT_EQ(g.summary()["saveTransfer"]["lastImport"], "asking");
    ASSERT_TRUE(exchange.waiting);
    // An empty answer stands for the cancelled window. The state changes within this call, without
    // a frame.
    exchange.waiting(std::nullopt);
    EXPECT_EQ(g.summary()["saveTransfer"]["lastImport"], "cancelled");
    // Still one warning after the import was cancelled, so the player is not told again.
    EXPECT_EQ(exchange.warnings, 1);
}

} // namespace
} // namespace forgebound::test
