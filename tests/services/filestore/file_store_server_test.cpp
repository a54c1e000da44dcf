/*
 * Runs a FileStoreServer over a temporary folder and checks over HTTP which paths it serves, with
 * what content type, and which it answers with 404. Before each test the fixture builds the folder
 * tree and starts the server, and afterwards it stops it. Requests go through Send, which connects
 * to whatever port the server holds at that moment, so a test can stop and restart the server in
 * between.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "services/filestore/file_store_server.h"
#include "tests/support/temp_dir.h"

namespace services {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    // ofstream does not create missing folders, so the parents come first. The temporary stream
    // closes with its statement, so the file is complete on return.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A served folder "store" with a secret file beside it, and links from inside to outside.
class FileStoreServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty root the paths below would be relative, and the files would land in the
        // working directory.
        ASSERT_FALSE(m_root.path().empty());
        m_dir = m_root.path();
        Write(m_dir / "store" / "GameConfigVersion.json", R"({"Version": 2})");
        Write(m_dir / "store" / "Music" / "song one.ogg", "OggS-bytes");
        Write(m_dir / "store" / "blob.bin", "raw");
        Write(m_dir / "secret.txt", "do not serve");
        // Neither link has ".." in its name, so a check of the request text alone would let both
        // through; only resolving the target shows that it lies outside.
        fs::create_symlink(m_dir / "secret.txt", m_dir / "store" / "escape.txt");
        fs::create_directory_symlink(m_dir, m_dir / "store" / "up");
        ASSERT_TRUE(m_server.Start(m_dir / "store"));
        ASSERT_GT(m_server.Port(), 0);
    }
    void TearDown() override { m_server.Stop(); }

    // The result is false when no response came at all, so check it before reading the status. Any
    // method other than "HEAD" is sent as GET.
    httplib::Result Send(const std::string& method, const std::string& path) {
        httplib::Client client("127.0.0.1", m_server.Port());
        client.set_url_encode(false);  // the paths go out byte for byte
        return method == "HEAD" ? client.Head(path.c_str()) : client.Get(path.c_str());
    }

    TempDir m_root{"filestore"};
    fs::path m_dir;
    FileStoreServer m_server;
};

TEST_F(FileStoreServerTest, serves_files_with_their_type_and_answers_head_without_a_body) {
    struct Case {
        const char* path;
        const char* body;
        const char* type;
    };
    // The rows also cover an encoded space in a file name, a query that must not be taken as part
    // of the name, and an extension that gets the general binary type.
    for (const Case& c : std::vector<Case>{
             {"/GameConfigVersion.json", R"({"Version": 2})", "application/json"},
             {"/Music/song%20one.ogg", "OggS-bytes", "audio/ogg"},
             {"/blob.bin?cache=1", "raw", "application/octet-stream"},
         }) {
        SCOPED_TRACE(c.path);
        const httplib::Result get = Send("GET", c.path);
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 200);
        EXPECT_EQ(get->body, c.body);
        EXPECT_EQ(get->get_header_value("Content-Type"), c.type);
        const httplib::Result head = Send("HEAD", c.path);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 200);
        EXPECT_TRUE(head->body.empty());
    }
}

TEST_F(FileStoreServerTest, anything_but_a_file_inside_the_folder_is_not_found) {
    // Covers a missing file, folders, ".." both plain and percent-encoded, absolute paths, and the
    // two links. The last path holds an encoded zero byte: cut off there, it would name the
    // existing blob.bin.
    for (const char* path : {
             "/missing.json",
             "/",
             "/Music",
             "/../secret.txt",
             "/Music/../../secret.txt",
             "/%2e%2e/secret.txt",
             "/%2E%2E%2Fsecret.txt",
             "//etc/passwd",
             "/%2fetc%2fpasswd",
             "/escape.txt",
             "/up/secret.txt",
             "/blob.bin%00.json",
         }) {
        SCOPED_TRACE(path);
        const httplib::Result result = Send("GET", path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        // A 404 status is not enough; the error body must not carry the file's text either.
        EXPECT_EQ(result->body.find("do not serve"), std::string::npos);
    }
}

TEST_F(FileStoreServerTest, restarts_on_the_same_port_and_refuses_a_missing_folder) {
    const int port = m_server.Port();
    m_server.Stop();
    EXPECT_FALSE(Send("GET", "/blob.bin")) << "nothing answers once stopped";
    ASSERT_TRUE(m_server.Start(m_dir / "store", port));
    EXPECT_EQ(m_server.Port(), port);
    EXPECT_EQ(Send("GET", "/blob.bin")->status, 200);

    FileStoreServer other;
    EXPECT_FALSE(other.Start(m_dir / "no-such-folder"));
    // m_server is running again and still holds this port.
    EXPECT_FALSE(other.Start(m_dir / "store", port)) << "the port is taken";
    // A server whose starts have failed reports port 0.
    EXPECT_EQ(other.Port(), 0);
}

}  // namespace
}  // namespace services
