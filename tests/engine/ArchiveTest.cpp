/*
 * Exercises zip archives through three layers: an archive opened directly from a file or bytes, a
 * background load, and a registry that finds archives by a name relative to the content folder.
 * The fixture gives each test its own temporary data and content folders; tests write zips there
 * with libzip, open them and compare what comes back with a shared entry table. Failures are
 * checked as a null or nullopt result plus a change in the logger's error count, so a baseline is
 * taken before the failing call. Background loads report nothing until the main thread takes or
 * polls them.
 */
#include "engine/platform/Archive.h"

#include "engine/platform/ArchiveLoad.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>
#include <zip.h>

namespace {

namespace fs = std::filesystem;
using hx::Archive;
using hx::ArchiveLoad;
using hx::Archives;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes a zip with libzip; `store` keeps the entries uncompressed.
void writeZip(const std::string& path, const Entries& entries, bool store = false) {
    // Creates the parent folder first, so that names with a folder such as AB/date.date work
    // without extra setup in the tests.
    fs::create_directories(fs::path(path).parent_path());
    int error = 0;
    // ZIP_TRUNCATE discards an existing file at this path, so the result holds just the given
    // entries.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr) << "zip_open " << error;
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 tells libzip not to free the buffer: the bytes stay owned by
        // `entries` and are referenced, not copied. They must therefore live until zip_close.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << zip_strerror(za);
        // Compression is set per entry, after it was added, through the index that zip_file_add
        // returned. The 0 asks for the default compression level.
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }
    ASSERT_EQ(zip_close(za), 0); // the sources are read here, while `entries` is still alive
}

// Binary mode keeps bytes such as 0x00 unchanged. A file that cannot be opened gives an empty
// string rather than an error, so a text search on the result then fails.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects what the logger writes while it lives, so that tests can check what errors say.
class LogCapture {
public:
    explicit LogCapture(std::string path) : path_(std::move(path)) { hx::Log::attachFile(path_); }
    ~LogCapture() { hx::Log::detachFile(); }
    // Reads the file again at each call while the logger still has it attached, so the text holds
    // what the logger has written out up to that moment.
    std::string text() const { return fileBytes(path_); }

private:
    std::string path_;
};

// Waits for a background read however long the machine takes (CTest's timeout ends a hang).
template <class Pred> bool waitFor(Pred done) {
    // The predicate is called over and over and may have side effects; one test polls the registry
    // inside it. The loop ends only when it holds, so the return value is always true and just
    // lets callers wrap the wait in ASSERT_TRUE.
    while (!done()) {
        std::this_thread::yield();
    }
    return true;
}

// The order matters, because expectAllEntries compares names() with it. The entries cover a name
// with a folder, a compressible body of 5003 bytes, binary data and an empty object. The binary
// string passes its length 5 explicitly, since a plain literal would end at its first zero byte.
const Entries kEntries = {
    {"Cards/1001.json", "{\"Number\": 1001}"},
    {"readme.txt", std::string(5000, 'a') + "end"},
    {"bin/data.bin", std::string("\0\1\2\0\xff", 5)},
    {"empty", ""},
};

class ArchiveTest : public ::testing::Test {
protected:
    // An unset or empty variable falls back to /tmp. mkdtemp replaces the six X's in place, which
    // is why it gets the string's own writable buffer and dir_ is copied from it afterwards.
    void SetUp() override {
        const char* base = std::getenv("HEXMARCH_DATA_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/hx-archive-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        hx::Paths::overrideForTests(dir_ + "/data", dir_ + "/content");
    }
    // The registry is static and outlives a test, so its archives are closed before the paths are
    // reset and the files removed. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        Archives::closeAll();
        hx::Paths::reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string contentFile(const std::string& name) const { return dir_ + "/content/" + name; }

    std::string dir_;
};

// Compares names, their order and contents with kEntries, so it fits only archives written from
// that table.
void expectAllEntries(const Archive& archive) {
    std::vector<std::string> expectedNames;
    for (const auto& [name, bytes] : kEntries) {
        expectedNames.push_back(name);
        EXPECT_TRUE(archive.contains(name)) << name;
        // read() gives an optional, so the empty entry must come back as a present empty string;
        // nullopt would not compare equal to it.
        EXPECT_EQ(archive.read(name), bytes) << name;
    }
    EXPECT_EQ(archive.names(), expectedNames);
}

TEST_F(ArchiveTest, OpensFileAndBytesAndReadsEveryObject) {
    writeZip(contentFile("a.zip"), kEntries);
    writeZip(contentFile("stored.zip"), kEntries, true);
    const std::unique_ptr<Archive> fromFile = Archive::openFile(contentFile("a.zip"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->name(), contentFile("a.zip"));
    expectAllEntries(*fromFile);

    // The byte string is a temporary that is gone after this statement, so the archive has to hold
    // the bytes itself for the reads below to work.
    const std::unique_ptr<Archive> fromBytes =
        Archive::openBytes(fileBytes(contentFile("stored.zip")), "mem");
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_EQ(fromBytes->name(), "mem");
    expectAllEntries(*fromBytes);
}

TEST_F(ArchiveTest, ObjectNamesMatchExactly) {
    writeZip(contentFile("a.zip"), kEntries);
    const std::unique_ptr<Archive> archive = Archive::openFile(contentFile("a.zip"));
    ASSERT_NE(archive, nullptr);
    // Each name is one small step away from a real one: other letter case, folder left out,
    // trailing space, folder alone, leading slash. A lookup that normalises names would accept
    // some of them.
    for (std::string_view near :
         {"cards/1001.json", "1001.json", "Cards/1001.json ", "Cards", "/readme.txt"}) {
        EXPECT_FALSE(archive->contains(near)) << near;
    }
    // The view is 12 long: ten characters, a zero byte and an x. A lookup that treated it as a C
    // string would stop at the zero and wrongly find readme.txt.
    EXPECT_FALSE(archive->contains(std::string_view("readme.txt\0x", 12)));
}

TEST_F(ArchiveTest, MissingArchiveAndObjectAreLoggedWithTheirNames) {
    writeZip(contentFile("a.zip"), kEntries);
    LogCapture log(dir_ + "/log.txt");
    // The counter is shared by the whole process, so tests compare against a baseline instead of
    // expecting absolute numbers.
    const int errors = hx::Log::count(hx::LogLevel::Error);
    EXPECT_EQ(Archive::openFile(contentFile("none.zip")), nullptr);
    const std::unique_ptr<Archive> archive = Archive::openFile(contentFile("a.zip"));
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->read("Cards/9999.json"), std::nullopt);
    // One error for the archive that is missing and one for the missing object; the successful
    // open in between adds none.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 2);
    const std::string text = log.text();
    EXPECT_NE(text.find("cannot open archive " + contentFile("none.zip") + ": No such file"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(contentFile("a.zip")), std::string::npos) << text;
    EXPECT_NE(text.find("Cards/9999.json"), std::string::npos) << text;
}

TEST_F(ArchiveTest, DamagedArchivesDoNotOpen) {
    writeZip(contentFile("a.zip"), kEntries);
    const std::string good = fileBytes(contentFile("a.zip"));
    std::string flippedDirectory = good;
    // Without a comment the zip end record takes 22 bytes, so 30 from the end lies 8 bytes before
    // it, in the last directory entry. XOR with a non-zero value is sure to change the byte.
    flippedDirectory[good.size() - 30] ^= 0x5a; // inside the central directory
    // The cuts remove different parts: 10 bytes off the end leave an incomplete end record, while
    // the first 40 bytes hold one fixed local header of 30 bytes and part of its name.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"half", good.substr(0, good.size() / 2)},
        {"no end record", good.substr(0, good.size() - 10)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"local headers only", good.substr(0, 40)},
        {"not a zip", "this is plain text, not an archive at all"},
        {"damaged directory", flippedDirectory},
    };
    // Opened from memory and from a file on disk (which reads objects when asked), alike.
    for (const auto& [what, bytes] : cases) {
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from a file" : "from bytes");
            // Taken anew for each pass, so errors from an earlier case are not counted here.
            const int errors = hx::Log::count(hx::LogLevel::Error);
            std::unique_ptr<Archive> archive;
            if (fromFile) {
                const std::string path = contentFile("damaged.zip");
                // The stream is a temporary and closes at the end of this statement, so the bytes
                // are on disk before openFile looks at them. Truncation clears the previous case's
                // file.
                std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
                archive = Archive::openFile(path);
            } else {
                archive = Archive::openBytes(bytes, what);
            }
            if (archive) {
                // A change that the directory check cannot see must still fail per object, not crash.
                for (const std::string& name : archive->names()) {
                    archive->read(name);
                }
                // An archive that did open must report at least one failed read, whereas a refused
                // open logs exactly one error.
                EXPECT_GT(hx::Log::count(hx::LogLevel::Error), errors) << what;
            } else {
                EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1) << what;
            }
            // Only the flipped directory byte may go either way, as it can land in a field that
            // opening does not check. The other cases have to be refused.
            if (std::string_view(what) != "damaged directory") {
                EXPECT_EQ(archive, nullptr) << what;
            }
        }
    }
}

TEST_F(ArchiveTest, AnOpenArchiveReadsTheFileItOpenedEvenWhenANewPackReplacesIt) {
    writeZip(contentFile("a.zip"), kEntries);
    const std::unique_ptr<Archive> archive = Archive::openFile(contentFile("a.zip"));
    ASSERT_NE(archive, nullptr);
    // The packer writes a new archive beside the old one and renames it over.
    writeZip(contentFile("b.zip"), {{"Cards/1001.json", "replaced"}});
    // On POSIX a rename over an existing file changes what the name refers to, while an open
    // handle keeps the old file. The reads below therefore still have to find the old contents,
    // and a new open finds the replacement.
    fs::rename(contentFile("b.zip"), contentFile("a.zip"));
    expectAllEntries(*archive);
    EXPECT_EQ(Archive::openFile(contentFile("a.zip"))->read("Cards/1001.json"), "replaced");
}

TEST_F(ArchiveTest, DamagedEntryDataIsAnErrorForThatObjectOnly) {
    const std::string body(4000, 'x');
    writeZip(contentFile("a.zip"), {{"first.txt", body}, {"second.txt", "fine"}});
    std::string bytes = fileBytes(contentFile("a.zip"));
    // The first local header starts at 0; its data follows the fixed 30 bytes, the name and the extra field.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // Both lengths are stored low byte first. For first.txt the bytes 9 and 0 give 9, so with no
    // extra field the data would start at 30 + 9 = 39. The unsigned casts stop a byte above 127
    // from turning negative before the shift.
    const size_t nameLength = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27])
                                                                          << 8;
    const size_t extraLength = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29])
                                                                           << 8;
    const size_t data = 30 + nameLength + extraLength;
    // Two bytes inside the compressed data change and the directory stays as it was, so opening
    // succeeds and the damage can only show when the object is decompressed and its checksum
    // compared.
    bytes[data + 2] ^= 0x21;
    bytes[data + 3] ^= 0x42;

    const std::unique_ptr<Archive> archive = Archive::openBytes(bytes, "damaged");
    ASSERT_NE(archive, nullptr) << "the directory is intact";
    const int errors = hx::Log::count(hx::LogLevel::Error);
    const std::optional<std::string> first = archive->read("first.txt");
    EXPECT_EQ(first, std::nullopt) << "damaged data must not come back as content";
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1);
    // The failed read must leave the archive usable for its other objects.
    EXPECT_EQ(archive->read("second.txt"), "fine");
}

TEST_F(ArchiveTest, BackgroundOpenIsTakenOnTheMainThread) {
    writeZip(contentFile("a.zip"), kEntries);
    const std::shared_ptr<ArchiveLoad> load = ArchiveLoad::start(contentFile("a.zip"));
    ASSERT_TRUE(waitFor([&] { return load->isDone(); }));
    // take() hands ownership to the caller, which is why a second call has nothing left to give.
    std::unique_ptr<Archive> archive = load->take();
    ASSERT_NE(archive, nullptr);
    expectAllEntries(*archive);
    EXPECT_EQ(load->take(), nullptr) << "only the first take gets it";
}

TEST_F(ArchiveTest, FailedBackgroundOpenIsLoggedOnceByTake) {
    // This test does not call writeZip, so the content folder has to be created here before a file
    // can be written into it.
    fs::create_directories(dir_ + "/content");
    // Starts with a local header signature but has no end record, so a check of the first bytes
    // alone would not catch it.
    std::ofstream(contentFile("broken.zip")) << "PK\x03\x04 not really";
    for (const std::string& name : {std::string("missing.zip"), std::string("broken.zip")}) {
        const int errors = hx::Log::count(hx::LogLevel::Error);
        const std::shared_ptr<ArchiveLoad> load = ArchiveLoad::start(contentFile(name));
        ASSERT_TRUE(waitFor([&] { return load->isDone(); }));
        // The load is done but not yet taken, so the failure must still be held in it. The first
        // take() logs it and the second stays silent, which gives one error in total.
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors) << "nothing is reported from the worker";
        EXPECT_EQ(load->take(), nullptr);
        EXPECT_EQ(load->take(), nullptr);
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1) << name;
    }
}

TEST_F(ArchiveTest, TakeWaitsForAnUnfinishedLoadAndDroppingOneIsSafe) {
    writeZip(contentFile("a.zip"), kEntries);
    // There is no isDone() check here, so take() itself has to block until the worker has
    // finished.
    EXPECT_NE(ArchiveLoad::start(contentFile("a.zip"))->take(), nullptr);
    for (int i = 0; i < 8; ++i) {
        ArchiveLoad::start(contentFile("a.zip")); // dropped at once: the destructor waits for the worker
    }
}

TEST_F(ArchiveTest, RegistryOpensOnceAndReadsByName) {
    writeZip(contentFile("AB/date.date"), kEntries);
    // The name is relative to the content folder and is also the key for get(), read() and
    // close(). The registry keeps the archive and hands out a plain pointer, so a second open
    // gives the same address.
    Archive* first = Archives::open("AB/date.date");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Archives::open("AB/date.date"), first);
    EXPECT_EQ(Archives::get("AB/date.date"), first);
    EXPECT_EQ(Archives::read("AB/date.date", "Cards/1001.json"), "{\"Number\": 1001}");

    // `first` is not used after this, since the registry lets go of the archive here. get() does
    // not reopen it, while read() does.
    Archives::close("AB/date.date");
    EXPECT_EQ(Archives::get("AB/date.date"), nullptr);
    // read() opens on demand.
    EXPECT_EQ(Archives::read("AB/date.date", "empty"), "");
    EXPECT_NE(Archives::get("AB/date.date"), nullptr);
    Archives::closeAll();
    EXPECT_EQ(Archives::get("AB/date.date"), nullptr);
}

TEST_F(ArchiveTest, RegistryReadErrorsNameTheFileAndTheObject) {
    writeZip(contentFile("AB/date.date"), kEntries);
    LogCapture log(dir_ + "/log.txt");
    const int errors = hx::Log::count(hx::LogLevel::Error);
    EXPECT_EQ(Archives::read("AB/none.date", "Cards/1001.json"), std::nullopt);
    EXPECT_EQ(Archives::read("AB/date.date", "Cards/404.json"), std::nullopt);
    EXPECT_EQ(Archives::open("AB/none.date"), nullptr);
    // One error per call, even where read() first has to try an open. The missing archive is
    // reported again by the later open(), so an earlier failure does not silence it.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 3);
    const std::string text = log.text();
    // When read() fails because of the archive, the message starts with the object that was
    // wanted.
    EXPECT_NE(text.find("Cards/1001.json: cannot open archive " + contentFile("AB/none.date")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(contentFile("AB/date.date") + " has no object Cards/404.json"), std::string::npos)
        << text;
}

TEST_F(ArchiveTest, AsyncOpenArrivesThroughPollOrGet) {
    writeZip(contentFile("AB/one.date"), kEntries);
    writeZip(contentFile("AB/two.date"), {{"x", "two"}});
    const std::shared_ptr<ArchiveLoad> one = Archives::openAsync("AB/one.date");
    EXPECT_EQ(Archives::openAsync("AB/one.date"), one) << "one load per archive";
    const std::shared_ptr<ArchiveLoad> two = Archives::openAsync("AB/two.date");

    // poll() runs inside the predicate because a finished load enters the registry through poll()
    // or get(), not from the worker.
    ASSERT_TRUE(waitFor([&] {
        Archives::poll();
        return Archives::get("AB/one.date") != nullptr;
    }));
    EXPECT_TRUE(one->isDone());
    EXPECT_EQ(Archives::read("AB/one.date", "Cards/1001.json"), "{\"Number\": 1001}");

    // A caller who saw isDone() can use get() before the next poll.
    ASSERT_TRUE(waitFor([&] { return two->isDone(); }));
    // No poll() since the load finished: get() has to move the archive into the registry itself.
    Archive* second = Archives::get("AB/two.date");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->read("x"), "two");

    // Asking again for an open archive gives a finished load; the archive stays where it was.
    const std::shared_ptr<ArchiveLoad> again = Archives::openAsync("AB/two.date");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(Archives::get("AB/two.date"), second);
}

TEST_F(ArchiveTest, SyncOpenFinishesAPendingLoad) {
    writeZip(contentFile("AB/one.date"), kEntries);
    Archives::openAsync("AB/one.date");
    // Opens while the background load may still be running. The caller gets a usable archive at
    // once, and the poll() below must not replace it, or the pointer already handed out would go
    // stale.
    Archive* archive = Archives::open("AB/one.date");
    ASSERT_NE(archive, nullptr);
    Archives::poll();
    EXPECT_EQ(Archives::get("AB/one.date"), archive);
}

TEST_F(ArchiveTest, AsyncOpenOfAMissingArchiveEndsWithNothing) {
    const std::shared_ptr<ArchiveLoad> load = Archives::openAsync("AB/none.date");
    // Taking the baseline after the load has started is sound, because a failing worker logs
    // nothing by itself.
    const int errors = hx::Log::count(hx::LogLevel::Error);
    ASSERT_TRUE(waitFor([&] { return load->isDone(); }));
    Archives::poll();
    // A second poll must not report the same failure again, and neither may the get() that
    // follows.
    Archives::poll();
    EXPECT_EQ(Archives::get("AB/none.date"), nullptr);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1);
}

} // namespace
