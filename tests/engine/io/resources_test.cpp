/*
 * Checks how a resource is found by name and where the game's data folder ends up, using real
 * files in temporary folders. The resource tests share a fixture that fills one folder and makes
 * it the search root; some then add further roots, or take the root away so that the environment
 * decides. Roots, the data folder override, environment variables and the working folder belong to
 * the whole process, so a change has to be undone before the next test. One table of escaping
 * names serves both the resource lookup and the child path check.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/app_paths.h"
#include "tests/engine/io/io_test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::WriteBytes;

// Names a downloaded catalogue could carry to reach outside the folder.
constexpr const char* kEscapingPaths[] = {"../x", "/etc/passwd", "a//b", "./x",
                                          "x/..", "a\\b",        "",     "x/"};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(root / "x.json", R"({"a":1})");
        WriteBytes(root / "Database" / "ShopPetData.json", "[]");
        WriteBytes(root / "Localization.txt", "hello");
        // The length is given because the first byte is zero, which would end a plain C string and
        // leave the file empty.
        WriteBytes(root / "Music" / "song_0.bytes", std::string("\x00\x01\xff", 3));
        WriteBytes(root / "both", "exact");
        WriteBytes(root / "both.json", "json");
        Resources::SetRoot(root.path());
    }
    // The root is static state and the folder is about to be deleted, so a root left set would
    // send later tests to a folder that is gone.
    void TearDown() override { Resources::SetRoot({}); }
    TempDir root;
};

TEST_F(ResourcesTest, names_without_extension_find_json_txt_and_bytes_files) {
    EXPECT_EQ(Resources::LoadText("x"), R"({"a":1})");
    EXPECT_EQ(Resources::LoadText("Database/ShopPetData"), "[]");
    EXPECT_EQ(Resources::LoadText("Localization"), "hello");
    EXPECT_EQ(Resources::LoadBytes("Music/song_0"), (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
    EXPECT_EQ(Resources::LoadText("both"), "exact") << "the exact name comes first";
    EXPECT_EQ(Resources::LoadText("x.json"), R"({"a":1})");
    EXPECT_TRUE(Resources::Exists("Database/ShopPetData"));
    EXPECT_FALSE(Resources::Exists("Database")) << "a folder is not a resource";
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
}

TEST_F(ResourcesTest, files_of_every_size_around_the_read_block_come_back_whole) {
    // The reader works in 64 KiB blocks; an empty file, the block edges and several blocks.
    for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 3u * 65536u + 7u}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // 131 is odd, so the pattern (7, 138, 13, ...) takes all 256 byte values before it
        // repeats; zeros, line ends and bytes above 127 must come through the text reader
        // unchanged too.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + 7) % 256);
        WriteBytes(root / "Music" / "sized.bytes", content);
        // For size 0 this expects an empty string, which differs from the nullopt a missing file
        // gives.
        EXPECT_EQ(Resources::LoadText("Music/sized"), content);
        const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes("Music/sized");
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
}

TEST_F(ResourcesTest, paths_that_leave_the_root_are_refused) {
    // A real file stands where "../x" points, so a nullopt for it comes from the refusal and not
    // from the file being missing.
    WriteBytes(root.path().parent_path() / "x", "outside");
    for (const char* path : kEscapingPaths) {
        SCOPED_TRACE(path);
        // A new capture for each path, so a warning about an earlier path can't satisfy the check
        // for this one.
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::LoadBytes(path).has_value());
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "refused"));
    }
    std::filesystem::remove(root.path().parent_path() / "x");
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
  public:
    // A null `value` means the variable is unset for the scope. The old value is copied before the
    // change, as setenv may invalidate the pointer getenv returned. The name is kept as a pointer
    // and must outlive the object; string literals do.
    EnvOverride(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An absent variable and an empty one are told apart: without an old value the variable is
    // removed again, not set to "".
    ~EnvOverride() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(ResourcesTest, root_comes_from_the_environment_when_not_set) {
    // Drops the fixture's root so that the lookup turns to the environment.
    Resources::SetRoot({});
    {
        EnvOverride env("GILDRUN_RESOURCE_DIR", root.path().c_str());
        EXPECT_EQ(Resources::Root(), root.path());
        EXPECT_EQ(Resources::LoadText("Localization"), "hello");
    }
    EnvOverride env("GILDRUN_RESOURCE_DIR", nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(Resources::Root()));  // the build's folder
}

TEST_F(ResourcesTest, later_roots_serve_names_the_earlier_ones_lack) {
    TempDir generated;
    WriteBytes(generated / "Music" / "song_1.json", "notes");
    // An exact match in a later root still loses to x.json in the first: the order of roots counts
    // before the order of extensions.
    WriteBytes(generated / "x", "hidden by the first root's x.json");
    WriteBytes(generated / "Sounds" / "coin.ogg", "ogg");

    const auto check = [&] {
        EXPECT_EQ(Resources::LoadText("Music/song_1"), "notes");
        EXPECT_EQ(Resources::LoadText("x"), R"({"a":1})") << "the first root wins";
        EXPECT_EQ(Resources::Locate("Sounds/coin.ogg"), generated / "Sounds" / "coin.ogg");
        EXPECT_EQ(Resources::Root(), root.path());
    };
    {
        SCOPED_TRACE("SetRoots");
        Resources::SetRoots({root.path(), generated.path()});
        check();
    }
    {
        SCOPED_TRACE("AddRoot");
        // Replaces the pair set above by one root; otherwise the song would still be found after
        // the added root is cleared.
        Resources::SetRoot(root.path());
        Resources::AddRoot(generated.path());
        check();
        Resources::ClearAddedRoots();
        EXPECT_FALSE(Resources::Exists("Music/song_1"));
    }
    {
        SCOPED_TRACE("environment list");
        Resources::SetRoot({});
        const std::string list = root.path().string() + ":" + generated.path().string();
        EnvOverride env("GILDRUN_RESOURCE_DIR", list.c_str());
        check();
    }
}

TEST(AppPathsTest, data_folder_is_the_override_else_xdg_else_home_and_is_created) {
    TempDir dir;
    EnvOverride home("HOME", (dir / "home").c_str());

    AppPaths::SetDataDir(dir / "override");
    EXPECT_EQ(AppPaths::DataDir(), dir / "override");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "override"));
    AppPaths::SetDataDir({});
    {
        EnvOverride xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(AppPaths::DataDir(), dir / "xdg" / "gildrun");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "gildrun"));
    }
    EnvOverride relativeXdg("XDG_DATA_HOME", "relative/dir");  // ignored, as XDG says
    EXPECT_EQ(AppPaths::DataDir(), dir / "home" / ".local" / "share" / "gildrun");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "gildrun"));
}

// Paths under the data folder are checked against it; a relative folder fails those checks.
TEST(AppPathsTest, relative_data_folders_are_taken_from_the_working_folder_when_set) {
    TempDir temp;
    // The working folder is spelled without links; so is what is made of it.
    const std::filesystem::path dir = std::filesystem::canonical(temp.path());
    const std::filesystem::path started = std::filesystem::current_path();
    // The working folder is shared by the whole process; it is put back below before `temp` is
    // deleted.
    std::filesystem::current_path(dir);
    struct Case {
        const char* name;
        std::filesystem::path given;  // empty: the default
        const char* home;             // nullptr: unset
        std::filesystem::path expected;
    };
    // The first two give a folder, which must win over HOME. "./a/../data2" comes out as data2
    // without a folder `a` existing. With neither XDG_DATA_HOME nor HOME, the default falls back
    // to gildrun-data in the working folder.
    const Case cases[] = {
        {"relative_option", "data", "/unused", dir / "data"},
        {"dotted_relative_option", "./a/../data2", "/unused", dir / "data2"},
        {"no_home", {}, nullptr, dir / "gildrun-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride xdg("XDG_DATA_HOME", nullptr);
        EnvOverride home("HOME", c.home);
        LogCapture log;
        AppPaths::SetDataDir(c.given);
        EXPECT_EQ(AppPaths::DataDir(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    // Set once: a later change of working folder does not move the option's folder.
    AppPaths::SetDataDir("data");
    // DataDir was not called since the folder was set, so the relative name must have been made
    // absolute by SetDataDir itself.
    std::filesystem::current_path(started);
    EXPECT_EQ(AppPaths::DataDir(), dir / "data");
    AppPaths::SetDataDir({});
}

TEST(AppPathsTest, child_path_refuses_names_that_leave_the_folder) {
    EXPECT_EQ(AppPaths::ChildPath("/data", "Music/song_1.ogg"),
              std::filesystem::path("/data/Music/song_1.ogg"));
    for (const char* name : kEscapingPaths) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AppPaths::ChildPath("/data", name).has_value());
    }
}

}  // namespace
}  // namespace engine
