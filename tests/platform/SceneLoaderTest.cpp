/*
 * Writes small JSON scenes into a temporary data directory, loads them through a real engine, and
 * checks either the object tree that results or the text of the error thrown. SceneFixture owns
 * the directory and an engine for one test, and its loadError() turns a failed load into a string
 * to search. Holder is the component the scenes name, so it has to be registered with an engine
 * before such a scene is loaded. The data cache tests get further engines from restarted(), which
 * share a cache while the fixture's engine does not. The final test drives an asynchronous load by
 * stepping the engine.
 */
#include "platform/SceneLoader.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataCache.h"
#include "platform/Engine.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Covers the kinds of field the scenes set: whole number, number, text, object reference and list.
// The names given to fields() are the JSON keys, and the error tests quote them as "Holder.count",
// so renaming one means changing the scenes and the expected messages too.
class Holder : public fb::ComponentOf<Holder> {
public:
    static constexpr const char* kTypeName = "Holder";
    // The initial values are what a scene gets when it leaves a key out; the first test relies on
    // speed staying 1.
    int count = 3;
    float speed = 1;
    std::string label;
    // Written in a scene as an object path such as "root/b" and turned into an object through the
    // engine's get().
    fb::ObjectRef target;
    std::vector<int> levels;
    void fields(fb::Fields& f) override {
        f("count", count)("speed", speed)("label", label)("target", target)("levels", levels);
    }
};

struct SceneFixture : ::testing::Test {
    // The test's name is part of the path, so tests in one run do not share files. GoogleTest
    // builds a new fixture for each test while that test is current, which is why
    // current_test_info() can be used in a member initializer.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("fb-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<fb::Engine> engine;
    void SetUp() override {
        // The scenes folder has to exist before write() runs, because an ofstream does not create
        // missing directories.
        std::filesystem::create_directories(dir / "scenes");
        fb::EngineConfig c;
        c.dataDir = dir;
        // Saves go below dir as well, so TearDown() removes them along with the scenes.
        c.saveDir = dir / "save";
        c.logToStderr = false;
        engine = std::make_unique<fb::Engine>(c);
        engine->registry().add<Holder>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // a load on the next line sees the whole text. Opening it truncates, so writing the same name
    // again replaces the file.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "scenes" / name) << text; }
    // Loads the text as the scene "bad" and returns the error's message, or an empty string if the
    // load succeeds. The text goes to bad.json, which is why the tests look for that name in
    // messages. An exception of another type passes through and fails the test.
    std::string loadError(const std::string& text) {
        write("bad.json", text);
        try {
            engine->loadScene("bad");
        } catch (const fb::Error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneFixture, LoadsObjectsComponentsFieldsAndReferences) {
    // Object a refers to root/b, which stands after it in the file, so the reference can only be
    // resolved once the later sibling exists.
    write("s.json", R"({"objects": [
        {"name": "root", "children": [
            {"name": "a", "components": [{"type": "Holder", "count": 7, "label": "hi", "target": "root/b", "levels": [1, 2]}]},
            {"name": "b", "active": false, "tag": "Monster", "position": [1, 2, 3]}
        ]}]})");
    engine->loadScene("s");
    fb::Object* a = engine->find("root/a");
    // Fatal checks are used for the pointers because the lines after them dereference the result.
    ASSERT_NE(a, nullptr);
    auto* h = a->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1) << "fields not in the file keep their defaults";
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine->get(h->target), engine->find("root/b"));
    // find() has to return inactive objects too, since b was loaded with "active": false and is
    // looked up here by its path.
    EXPECT_FALSE(engine->find("root/b")->activeInHierarchy());
    EXPECT_EQ(engine->find("root/b")->tag(), "Monster");
    EXPECT_EQ(engine->activeScene(), "s");
}

// Runs one broken scene after another through the same engine. A misspelt key such as "cuont" or
// "positon" must be reported and not ignored, whether it belongs to a component or to an object
// header.
TEST_F(SceneFixture, ErrorsNameTheFileTheObjectPathAndTheProblem) {
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "r", "components": [{"type": "Nope"}]}]})", "r: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "r", "components": [{"type": "Holder", "cuont": 1}]}]})",
         "r: Holder.cuont: unknown field"},
        {R"({"objects": [{"name": "r", "components": [{"type": "Holder", "count": "x"}]}]})",
         "r: Holder.count: expected an integer"},
        {R"({"objects": [{"name": "r", "components": [{"type": "Holder", "target": "r/missing"}]}]})",
         "the path 'r/missing' names no object"},
        {R"({"objects": [{"name": "r", "children": [{"tag": "x"}]}]})", "every object needs a non-empty \"name\""},
        {R"({"objects": [{"name": "r", "positon": [1, 2]}]})", "r.positon: unknown field"},
        {R"({"objects": [ )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error = loadError(c.scene);
        // Two separate searches: the message has to name the file as well as the problem, but
        // their distance from each other is not checked here.
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "expected '" << c.expected << "' in: " << error;
    }
    // The engine served all the cases above, so an object left over from one of them, such as "r"
    // with its faulty component, would show up in this count.
    EXPECT_EQ(engine->roots().size(), 0u) << "a failed load leaves nothing behind";
}

TEST_F(SceneFixture, IncludedFileProvidesAnObjectWithOverrides) {
    std::filesystem::create_directories(dir / "scenes" / "parts");
    std::ofstream(dir / "scenes" / "parts" / "panel.json") << R"({"name": "panel", "children": [{"name": "label"}]})";
    // Keys beside "include" override those of the included object. The panel is therefore named
    // "left" and its child is found at root/left/label, not at root/panel/label.
    write(
        "s.json",
        R"({"objects": [{"name": "root", "children": [{"include": "parts/panel.json", "name": "left", "active": false}]}]})");
    engine->loadScene("s");
    EXPECT_NE(engine->find("root/left/label"), nullptr);
    EXPECT_FALSE(engine->find("root/left")->activeSelf());
}

// A template row: its name, a reference and a few values come from the include's "with".
constexpr const char* kRowTemplate = R"({"name": "row${n}", "position": [0, "${y}"],
  "components": [{"type": "Holder", "label": "item.${n}", "count": "${count}", "target": "root/row${n}/icon"}],
  "children": [{"name": "icon"}]})";

// Fills one template twice with different values. For n = "2b" the name becomes "row2b", the label
// "item.2b" and the target "root/row2b/icon", so the reference leads to the icon of the same row.
// The "active" key stands beside "with" and overrides the row as in a plain include.
TEST_F(SceneFixture, IncludeWithValuesFillsTheTemplatesPlaceholders) {
    std::ofstream(dir / "scenes" / "row.json") << kRowTemplate;
    write("s.json", R"({"objects": [{"name": "root", "children": [
        {"include": "row.json", "with": {"n": 1, "y": -10, "count": 4}},
        {"include": "row.json", "with": {"n": "2b", "y": 5.5, "count": 7}, "active": false}]}]})");
    engine->loadScene("s");
    fb::Object* second = engine->find("root/row2b");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->activeSelf());
    // The template holds the text "${y}" here, yet the position needs a number: a placeholder that
    // is the whole string is replaced by the value 5.5 itself.
    EXPECT_FLOAT_EQ(second->localPosition().y, 5.5f) << "a lone placeholder takes the value as a number";
    auto* h = second->getComponent<Holder>();
    EXPECT_EQ(h->count, 7);
    EXPECT_EQ(h->label, "item.2b") << "within a text the value is written in";
    EXPECT_EQ(engine->get(h->target), engine->find("root/row2b/icon"));
    // The first row keeps its own values, so filling the template for the second did not alter it.
    EXPECT_EQ(engine->find("root/row1")->getComponent<Holder>()->label, "item.1");
    EXPECT_EQ(engine->find("root")->children().size(), 2u);
}

// Covers what can go wrong between a template and its "with": a value missing, a value the
// template has no place for, a list inside a longer text, an unclosed placeholder, and "with" on
// an object that includes nothing. JSON paths count from zero, so /position/1 is the y entry.
TEST_F(SceneFixture, TemplateErrorsNameTheFileTheJsonPathAndTheProblem) {
    std::ofstream(dir / "scenes" / "row.json") << kRowTemplate;
    std::ofstream(dir / "scenes" / "open.json")
        << R"({"name": "x", "components": [{"type": "Holder", "label": "a${n"}]})";
    // Used by the successful load at the end of the test; the failing cases use the other two
    // templates.
    std::ofstream(dir / "scenes" / "list.json") << R"({"name": "x${n}"})";
    // Messages carry the full path of a file, so the expected texts are put together from dir.
    const std::string row = (dir / "scenes" / "row.json").string();
    const std::string scene = (dir / "scenes" / "bad.json").string();
    struct Case {
        const char* include;               // the including object
        // The parts are searched for separately, so a case can ask for several problems from a
        // single load. Leaving out "with" altogether, for example, has to report both the name and
        // the position.
        std::vector<std::string> expected; // parts of one message each
    } cases[] = {
        {R"({"include": "row.json", "with": {"n": 1, "y": 0}})",
         {row + ": /components/0/count: \"${count}\" has no value; give it in \"with\" at " + scene +
          ": root: include \"row.json\""}},
        {R"({"include": "row.json"})", {row + ": /name: \"${n}\" has no value", row + ": /position/1: \"${y}\""}},
        {R"({"include": "row.json", "with": {"n": 1, "y": 0, "count": 1, "cuont": 2}})",
         {scene + ": root: include \"row.json\" with {\"n\":1,\"y\":0,\"count\":1,\"cuont\":2}: with.cuont: " + row +
          " has no \"${cuont}\""}},
        {R"({"include": "row.json", "with": [1]})",
         {scene + ": root: include \"row.json\" with [1]: \"with\" must be an object"}},
        {R"({"include": "row.json", "with": {"n": [1], "y": 0, "count": 1}})",
         {row + ": /name: the value of \"${n}\" is a list or object, so it may only stand alone"}},
        {R"({"include": "row.json", "with": {"n": 1, "y": 0, "count": "many"}})", {row + ": root/row1: Holder.count"}},
        {R"({"include": "open.json", "with": {"n": 1}})",
         {"open.json: /components/0/label: \"a${n\" opens \"${\" without a closing \"}\""}},
        {R"({"name": "plain", "with": {"n": 1}})",
         {scene + ": root: \"with\" gives the values of an included template"}},
    };
    for (const Case& c : cases) {
        // The including object is placed below "root", which is why the expected messages give
        // "root" or "root/row1" as the object path. The latter shows that the name was already
        // filled in, with n = 1, when "many" was refused as a count.
        std::string error =
            loadError(std::string(R"({"objects": [{"name": "root", "children": [)") + c.include + "]}]}");
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << c.include << "\n" << error;
    }
    // A good include beside the bad ones: the same template fills once more without complaint.
    EXPECT_EQ(loadError(R"({"objects": [{"name": "root", "children": [
        {"include": "list.json", "with": {"n": 1}}, {"include": "list.json", "with": {"n": 2}}]}]})"),
              "");
}

TEST_F(SceneFixture, ComponentTakesFieldValuesFromIncludedTables) {
    std::ofstream(dir / "scenes" / "table.json") << R"({"count": 9, "levels": [4, 5, 6]})";
    // The component sets count to 2 while the table says 9, and takes levels from the table
    // because it has none itself.
    write("s.json",
          R"({"objects": [{"name": "r", "components": [{"type": "Holder", "include": "table.json", "count": 2}]}]})");
    engine->loadScene("s");
    auto* h = engine->find("r")->getComponent<Holder>();
    EXPECT_EQ(h->count, 2) << "the component's own value wins";
    EXPECT_EQ(h->levels, (std::vector<int>{4, 5, 6}));
    // The same engine loaded this table a moment ago. The error expected next can only come from
    // the new text, so the load has to read the file again.
    std::ofstream(dir / "scenes" / "table.json") << R"({"cont": 9})";
    EXPECT_NE(loadError(R"({"objects": [{"name": "r", "components": [{"type": "Holder", "include": "table.json"}]}]})")
                  .find("table.json: cont: unknown field"),
              std::string::npos);
}

// Checks that a problem is blamed on the file that holds it, even through nested includes. The
// panel lies in parts and names "holder.json" and "label.json" without a folder, so an include is
// looked up relative to the file it is written in.
TEST_F(SceneFixture, ErrorsNameTheIncludedFileThatHoldsTheBadValue) {
    std::filesystem::create_directories(dir / "scenes" / "parts");
    auto part = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / "scenes" / "parts" / name) << text;
    };
    // These two files stay the same throughout and are reached only by the last case, whose panel
    // includes them. holder.json has two faults, a text in a list of integers and an unknown key,
    // and both must be reported.
    part("holder.json", R"({"count": 2, "levels": [1, "two"], "cuont": 1})");
    part("label.json", R"({"name": "label", "components": [{"type": "Holder", "speed": "fast"}]})");
    struct Problem {
        const char* file;
        const char* what;
    };
    struct Case {
        // A run of JSON keys without braces, spliced in after the "include" key below. An empty
        // name leaves no usable path for the object, so that problem is reported at its parent,
        // root.
        const char* overrides; // the including file's
        const char* panel;
        std::vector<Problem> problems;
    } cases[] = {
        // Object headers: the included file's own keys, and the including file's overrides.
        {R"("name": "left", "active": "no")",
         R"({"name": "panel", "positon": [1, 2]})",
         {{"parts/panel.json", "root/left.positon: unknown field"},
          {"bad.json", "root/left.active: expected true or false"}}},
        {R"("name": "", "active": false)",
         R"({"name": "panel"})",
         {{"bad.json", "root: every object needs a non-empty \"name\""}}},
        // Components: of the included object, of an object it includes, and from a table.
        {R"("name": "left", "active": false)",
         R"({"name": "panel", "components": [{"type": "Holder", "include": "holder.json", "label": 3}],
             "children": [{"include": "label.json"}]})",
         {{"parts/panel.json", "root/left: Holder.label: expected a string"},
          {"parts/label.json", "root/left/label: Holder.speed: expected a number"},
          {"parts/holder.json", "levels[1]: expected an integer"},
          {"parts/holder.json", "cuont: unknown field"}}},
    };
    for (const Case& c : cases) {
        // Replaces the previous case's panel, which the scene includes under the same name.
        part("panel.json", c.panel);
        std::string error = loadError(R"({"objects": [{"name": "root", "children": [
            {"include": "parts/panel.json", )" +
                                      std::string(c.overrides) + "}]}]}");
        for (const Problem& p : c.problems) {
            size_t at = error.find(p.what);
            ASSERT_NE(at, std::string::npos) << "expected '" << p.what << "' in: " << error;
            // Cuts out what stands between the start of the line and the problem. If no newline
            // comes before it, rfind() gives npos, and npos + 1 wraps to 0, which keeps the whole
            // text.
            std::string line = error.substr(0, at);
            line = line.substr(line.rfind('\n') + 1);
            // Comparing the whole prefix, two spaces, path and colon, ties the problem to its
            // file. A plain search would also pass if the file were named on some other line.
            EXPECT_EQ(line, "  " + (dir / "scenes" / p.file).string() + ": ")
                << p.what << " is in " << p.file << "; got: " << error;
        }
    }
}

// A second engine on one data cache, as a restart in the same process makes.
std::unique_ptr<fb::Engine> restarted(const std::filesystem::path& dir, std::shared_ptr<fb::DataCache> cache) {
    fb::EngineConfig c;
    c.dataDir = dir;
    c.saveDir = dir / "save";
    c.logToStderr = false;
    // The parameter is the caller's own copy of the pointer, so moving it here leaves the test's
    // cache usable for the next engine.
    c.dataCache = std::move(cache);
    auto engine = std::make_unique<fb::Engine>(c);
    // The registry belongs to one engine, so Holder has to be added again for every engine made
    // here.
    engine->registry().add<Holder>();
    return engine;
}

TEST_F(SceneFixture, EnginesSharingADataCacheBuildTheSceneAgainFromWhatTheFirstRead) {
    std::ofstream(dir / "scenes" / "row.json") << kRowTemplate;
    std::ofstream(dir / "scenes" / "table.json") << R"({"levels": [4, 5]})";
    write("s.json", R"({"objects": [{"name": "root", "children": [
        {"include": "row.json", "with": {"n": 1, "y": 2, "count": 4}},
        {"include": "row.json", "with": {"n": 2, "y": 3, "count": 5}},
        {"name": "t", "components": [{"type": "Holder", "include": "table.json"}]}]}]})");
    auto cache = std::make_shared<fb::DataCache>();
    // Kept alive to the end of the test, so that the address comparison below is between two
    // existing components.
    auto first = restarted(dir, cache);
    first->loadScene("s");
    // Changed files show that the second engine reads none of them again.
    std::ofstream(dir / "scenes" / "row.json") << R"({"name": "changed"})";
    std::ofstream(dir / "scenes" / "table.json") << R"({"levels": [9]})";
    write("s.json", R"({"objects": [{"name": "changed"}]})");
    auto second = restarted(dir, cache);
    second->loadScene("s");
    fb::Object* row = second->find("root/row2");
    ASSERT_NE(row, nullptr);
    auto* h = row->getComponent<Holder>();
    // Row 2 was given count 5 and row 1 count 4, so this also shows that the cached template is
    // filled anew for each include.
    EXPECT_EQ(h->count, 5);
    EXPECT_EQ(second->get(h->target), second->find("root/row2/icon")) << "references point into the new scene";
    EXPECT_EQ(second->find("root/t")->getComponent<Holder>()->levels, (std::vector<int>{4, 5}));
    EXPECT_NE(h, first->find("root/row2")->getComponent<Holder>()) << "each engine builds its own objects";
    // An engine without the shared cache reads the files as they are now.
    engine->loadScene("s");
    EXPECT_NE(engine->find("changed"), nullptr);
}

TEST_F(SceneFixture, ASceneThatFailsKeepsNothingSoTheNextStartReadsTheMendedFiles) {
    std::ofstream(dir / "scenes" / "table.json") << R"({"cont": 9})";
    write("s.json", R"({"objects": [{"name": "r", "components": [{"type": "Holder", "include": "table.json"}]}]})");
    auto cache = std::make_shared<fb::DataCache>();
    // The engine is a temporary and is gone after this line; the cache outlives it because the
    // test holds it too.
    EXPECT_THROW(restarted(dir, cache)->loadScene("s"), fb::Error);
    EXPECT_EQ(cache->size(), 0u) << "the table parsed, but the scene did not build";
    std::ofstream(dir / "scenes" / "table.json") << R"({"count": 9})";
    // Had the faulty table stayed in the cache, this engine would meet "cont" again and fail in
    // spite of the corrected file.
    auto mended = restarted(dir, cache);
    mended->loadScene("s");
    EXPECT_EQ(mended->find("r")->getComponent<Holder>()->count, 9);
}

TEST_F(SceneFixture, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    write("s.json", R"({"objects": [{"name": "new"}]})");
    // Made by hand and not by a scene, yet it has to go when the new scene is activated.
    engine->createObject("old");
    auto handle = engine->loadSceneAsync("s");
    fb::SceneLoad& load = *handle;
    // Must come before the first step, or the load could activate during the loop.
    load.setAllowActivation(false);
    // One second of engine time in ten steps. Progress has to stop at 0.9 and the old object has
    // to survive for as long as activation is held back.
    for (int i = 0; i < 10; ++i) engine->step(0.1);
    EXPECT_FLOAT_EQ(load.progress(), 0.9f);
    EXPECT_NE(engine->find("old"), nullptr);
    load.setAllowActivation(true);
    // The switch is checked after one more step: a single one must be enough to remove "old" and
    // build "new".
    engine->step(0.1);
    EXPECT_EQ(engine->find("old"), nullptr);
    EXPECT_NE(engine->find("new"), nullptr);
}

} // namespace
