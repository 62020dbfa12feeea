// Key-value save files in the player's save directory. Each file is one JSON object whose keys
// hold records or single values, in the order they were first written. The game keeps its single
// values (counters, flags) in the default file through the typed setters and its record tree in a
// named file through a Writer; the cloud sync copies files as raw text.
//
// Every commit writes a temporary file beside the target, flushes it to disk, keeps the previous
// good version as "<file>.bak" and renames the temporary file over the target, so a crash leaves
// the old or the new file, never a torn one. A damaged file (it does not parse, is too big, or its
// reader's check refuses its content) is kept aside as "<file>.corrupt-<time>" (never overwritten
// or deleted), reported in the log, and replaced by its backup when there is one; a missing file
// with a readable backup is restored from it. A file that exists but cannot be opened (permissions,
// a directory or a device in its place) is left alone and never written while the process runs.
// A commit reads the version it replaces only when that is not the one this object last wrote or
// loaded, as its file status tells. Files are created lazily: nothing touches the disk before a
// commit.
//
// With background commits on (the running game), a commit hands the encoded text to a writer
// thread that performs the same commit and returns at once, so no frame waits for the disk; reads
// wait for the commits before them, and waitForCommits() (pausing, quitting, destruction) returns
// once the last is on disk.
#pragma once

#include "platform/Fields.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fb {

class Log;

// How the content of a file was obtained, so the game can tell the player what happened.
enum class LoadStatus {
    Ok,                 // read as written
    Missing,            // no such file (a first run)
    RestoredFromBackup, // the file was unreadable; its backup was used and the file moved aside
    Corrupt,            // the file was unreadable and had no usable backup; it was moved aside
    Inaccessible,       // the file exists but cannot be opened; it is left alone and not written
};

const char* toString(LoadStatus status);

class SaveFiles {
public:
    static constexpr const char* kDefaultFile = "SaveData.sgf";
    // Checks that a parsed file holds sane content; false with `problem` set makes it damaged.
    using ContentCheck = std::function<bool(const Json& doc, std::string& problem)>;

    SaveFiles(std::filesystem::path dir, Log& log);
    // Waits for the last background commit.
    ~SaveFiles();
    SaveFiles(const SaveFiles&) = delete;
    SaveFiles& operator=(const SaveFiles&) = delete;

    // Commits go to a writer thread instead of blocking the caller; a commit then returns true
    // once queued, and a failure is logged by the writer (the file keeps its previous version).
    // A commit of the file queued last, not yet started, is replaced by a newer one of it. The
    // browser build has no threads and always commits in place; so does a process that cannot
    // start the writer thread (logged).
    void setBackgroundCommits(bool on);
    bool backgroundCommits() const { return background_; }
    // Returns once every queued commit is on disk or has failed (and been logged), after running
    // the after-commit hook for each that succeeded.
    void waitForCommits();

    const std::filesystem::path& directory() const { return dir_; }
    // The file that holds the typed single values ("SaveData.sgf" unless set).
    const std::string& defaultFile() const { return defaultFile_; }
    void setDefaultFile(std::string file);

    // --- single values in the default file ---
    // Setters change the values in memory; save() commits them. What an earlier save() committed
    // is on disk whatever happens to the process afterwards. A getter returns `fallback` when the
    // key is absent or holds another type.
    void setInt(const std::string& key, int value) { setValue(key, value); }
    void setLong(const std::string& key, int64_t value) { setValue(key, value); }
    void setFloat(const std::string& key, float value) { setValue(key, storableNumber(value)); }
    void setDouble(const std::string& key, double value) { setValue(key, storableNumber(value)); }
    void setBool(const std::string& key, bool value) { setValue(key, value); }
    void setString(const std::string& key, const std::string& value) { setValue(key, value); }
    int getInt(const std::string& key, int fallback = 0);
    int64_t getLong(const std::string& key, int64_t fallback = 0);
    float getFloat(const std::string& key, float fallback = 0);
    double getDouble(const std::string& key, double fallback = 0);
    bool getBool(const std::string& key, bool fallback = false);
    std::string getString(const std::string& key, const std::string& fallback = {});
    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);
    // Commits the default file if a value changed since it was read; false (logged) on failure.
    bool save();
    // How the default file was read (reads it if it was not yet).
    LoadStatus defaultFileStatus();

    // --- named files ---
    // Records written under keys, committed together. Starts from the file's current records, so
    // keys it does not write keep their values.
    class Writer {
    public:
        void write(const std::string& key, const Json& value) { doc_[key] = value; }
        // Writes a reflected record (anything with fields()) under a key.
        template <class T> void writeRecord(const std::string& key, T& record) {
            Json node;
            Fields::writing(node).writeValue(node, record);
            write(key, node);
        }
        // Replaces the file; on failure (logged) the old file stays as it was.
        bool commit();

    private:
        friend class SaveFiles;
        Writer(SaveFiles& files, std::string file, Json doc)
            : files_(files), file_(std::move(file)), doc_(std::move(doc)) {}
        SaveFiles& files_;
        std::string file_;
        Json doc_;
    };

    // The records of a file as read at its creation.
    class Reader {
    public:
        // The file was read, from itself or from its backup.
        bool ok() const { return status_ == LoadStatus::Ok || status_ == LoadStatus::RestoredFromBackup; }
        LoadStatus status() const { return status_; }
        // What went wrong, for the log or the player ("" when ok and not restored).
        const std::string& error() const { return error_; }
        std::optional<Json> read(const std::string& key) const;
        // Reads a reflected record under a key leniently (unknown keys and wrong types are skipped,
        // missing fields keep their values); false when the key is absent.
        template <class T> bool readRecord(const std::string& key, T& record) const {
            std::optional<Json> node = read(key);
            if (!node) return false;
            Fields::reading(*node, file_ + ":" + key, false).readValue(*node, file_ + ":" + key, record);
            return true;
        }

    private:
        friend class SaveFiles;
        Reader(std::string file, Json doc, LoadStatus status, std::string error)
            : file_(std::move(file)), doc_(std::move(doc)), status_(status), error_(std::move(error)) {}
        std::string file_;
        Json doc_;
        LoadStatus status_;
        std::string error_;
    };

    bool fileExists(const std::string& file);
    // The file's place on disk; empty for a name that is not a plain file name.
    std::filesystem::path pathOf(const std::string& file) const;
    Writer writer(const std::string& file);
    // Reads a file; a file (or backup) that `check` refuses is treated as damaged.
    Reader reader(const std::string& file, const ContentCheck& check = {});
    // The file's text as stored (after restoring a backup if the file was unreadable).
    std::optional<std::string> rawText(const std::string& file);
    // Replaces a file by the text, which must be a JSON object (a file restored from elsewhere);
    // anything else is refused and logged, so an unreadable text never replaces a good file.
    bool writeRawText(const std::string& file, std::string_view text);

    // Runs after the temporary file of a commit is on disk and before it replaces the target;
    // returning false abandons the commit there, as a crash or a failed rename would (tests).
    // With background commits it runs on the writer thread; setting it waits for queued commits.
    void setBeforeReplace(std::function<bool(const std::filesystem::path& temp)> hook);
    // Runs after every commit that replaced its file (the web front end copies the save folder
    // to the browser's storage there), always on the thread that uses this object: after a
    // background commit, at the next commit, read or waitForCommits().
    void setAfterCommit(std::function<void(const std::string& file)> hook);

private:
    struct Loaded {
        Json doc = Json::object();
        std::string text;
        LoadStatus status = LoadStatus::Missing;
        std::string error;
    };
    template <class T> void setValue(const std::string& key, const T& value) {
        values()[key] = value;
        dirty_ = true;
    }
    Json& values();
    const Json* value(const std::string& key);
    // Reads a file, keeping a damaged one aside and falling back to its backup.
    Loaded load(const std::string& file, const ContentCheck& check = {});
    // Commits in place, or queues for the writer thread with background commits on.
    bool commit(const std::string& file, std::string text);
    // Commits a writer's records and keeps them as the start of the file's next writer while the
    // commit is queued.
    bool commitDocument(const std::string& file, Json doc);
    void writeQueued();
    bool isPending(const std::string& file) const; // callers hold mutex_
    // Runs the after-commit hook for the background commits finished since the last call.
    void reportCommits();
    // Replaces a file. A readable file in its place becomes the backup, a damaged one is kept aside;
    // with `damagedKeptAs` the file in place is known to be damaged, and where it was kept is set.
    bool commitText(const std::string& file, const std::string& text, std::filesystem::path* damagedKeptAs = nullptr);
    // commitText() without the after-commit hook; the writer thread's part.
    bool replaceFile(const std::string& file, const std::string& text, std::filesystem::path* damagedKeptAs = nullptr);
    bool ensureDirectory();
    // Renames a damaged file to a name never used before; empty on failure.
    std::filesystem::path moveAside(const std::filesystem::path& path);
    // Keeps a copy of a damaged file under a new name, leaving the file in place; empty on failure.
    std::filesystem::path copyAside(const std::filesystem::path& path);
    std::filesystem::path asideName(const std::filesystem::path& path) const;
    bool checkName(const std::string& file) const;
    // Before a named-file operation on the default file: commit pending values, or forget them
    // after the file was replaced.
    void flushDefault(const std::string& file);
    void forgetDefault(const std::string& file);

    std::filesystem::path dir_;
    Log& log_;
    std::string defaultFile_ = kDefaultFile;
    std::optional<Loaded> default_;
    bool dirty_ = false;
    std::function<bool(const std::filesystem::path&)> beforeReplace_;
    // Files found in place but unopenable: never written while this object lives.
    std::set<std::string> held_;
    std::function<void(const std::string&)> afterCommit_;
    // The records of each file as last handed to the writer thread; used only while that commit
    // is pending, when they are what the file will hold.
    std::map<std::string, Json> documents_;

    // What a file looked like (inode, mode, size, modification and change times) when this object
    // last wrote it or read it whole and found it good: a commit that finds it so takes it for good
    // without reading and parsing it again. Anything else (a file changed by hand or by chmod,
    // damaged, missing) is read as before.
    struct Stamp {
        uint64_t inode = 0;
        uint32_t mode = 0;
        uint64_t size = 0;
        int64_t modifiedNs = 0, changedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static std::optional<Stamp> stampOf(const std::filesystem::path& path);
    bool isKnownGood(const std::string& file, const std::filesystem::path& path) const;
    void rememberGood(const std::string& file, const std::filesystem::path& path);
    mutable std::mutex stampsMutex_; // the writer thread and in-place commits both use the stamps
    std::map<std::string, Stamp> stamps_;

    struct QueuedCommit {
        std::string file;
        std::string text;
    };
    bool background_ = false;
    mutable std::mutex mutex_; // guards everything below, shared with the writer thread
    std::deque<QueuedCommit> queue_;
    std::string writing_;                // the file the writer thread is committing now
    std::vector<std::string> committed_; // finished background commits, for the after-commit hook
    bool stopping_ = false;
    std::condition_variable wake_, idle_;
    std::thread writer_;
};

} // namespace fb
