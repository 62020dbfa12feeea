/*
 * Keeps JSON objects as files in one directory and replaces a file by writing a new one beside it
 * and renaming that over it. Reads go through load(), which waits for queued commits and falls
 * back to the backup. Writes end in replaceFile(), called in place by commitText() or on the
 * writer thread by writeQueued(). One mutex guards the queue, the name being written and the list
 * of finished commits, and a second guards the stamps. The default file is also cached in memory,
 * so named-file operations flush that cache first and drop it once they have replaced the file.
 */
#include "platform/SaveFiles.h"

#include "platform/JsonFile.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fb {
namespace {

namespace fs = std::filesystem;

// Reads errno, so writeDurably() builds its message before it closes the descriptor, as close()
// may set errno anew.
std::string systemError() { return std::strerror(errno); }

// Save files are small (tens of kilobytes); anything near this size is not one of ours.
constexpr size_t kMaxSaveBytes = 16u << 20;

FileRead readSave(const fs::path& path) { return readFileText(path, kMaxSaveBytes); }

// Parses a save file's text; the file must be one JSON object.
std::optional<Json> parseDocument(const std::string& text, std::string& reason) {
    JsonLimits limits;
    // Text given to writeRawText() has not passed through readSave(), so the parser gets the size
    // bound as well.
    limits.maxBytes = kMaxSaveBytes;
    std::optional<Json> doc = parseJson(text, reason, limits);
    if (!doc) return std::nullopt;
    // A bare array such as [1,2] is valid JSON, but the callers look up keys in the result, so it
    // is refused here.
    if (!doc->is_object()) {
        reason = "the file holds " + std::string(doc->type_name()) + ", not an object of keys";
        return std::nullopt;
    }
    return doc;
}

// Whether the text parses as one JSON object, without building it (cheaper than parsing).
bool isDocument(const std::string& text) {
    // Blank text gives npos. The brace test turns away arrays and single values before accept()
    // has to scan the whole text.
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && Json::accept(text);
}

// Writes all of `text` to a new file and flushes it to disk.
bool writeDurably(const fs::path& path, const std::string& text, std::string& error) {
    // O_TRUNC clears what an interrupted commit may have left under the same temporary name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + systemError();
        return false;
    }
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write() may take less than it was given: if it takes 10 of 25 bytes, `at` moves on by 10
        // and the loop goes round for the other 15.
        ssize_t n = ::write(fd, at, left);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path.string() + ": " + systemError();
            ::close(fd);
            return false;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    // The flush has to come before the caller's rename; otherwise a power loss could leave the
    // target's name on a file whose content never reached the disk.
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + " to disk: " + systemError();
        ::close(fd);
        return false;
    }
    // close() can still report a delayed write error, so the file counts as written only once it
    // succeeds.
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + systemError();
        return false;
    }
    return true;
}

// Makes a rename inside the directory durable.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Errors are ignored here: the rename or link has already been made, and what is left open is
    // whether it survives a power loss.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name that stays inside the save directory: no separators, not "." or "..".
bool isPlainName(const std::string& file) {
    // filename() of "a/b" is "b", which differs from the whole path, so the name is refused. "."
    // and ".." are their own filenames and need tests of their own.
    return !file.empty() && fs::path(file).filename() == fs::path(file) && file != "." && file != "..";
}

// UTC to the second in sixteen characters, so two calls within a second give the same text and
// asideName() has to add a number. gmtime_r() fills a local struct because the writer thread can
// get here too.
std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

const char* toString(LoadStatus status) {
    switch (status) {
    case LoadStatus::Ok: return "ok";
    case LoadStatus::Missing: return "missing";
    case LoadStatus::RestoredFromBackup: return "restored from backup";
    case LoadStatus::Corrupt: return "corrupt";
    case LoadStatus::Inaccessible: return "inaccessible";
    }
    // Reached for a value outside the enumerators. Without a default case a compiler can warn when
    // a new status is not handled.
    return "?";
}

// Neither reads the disk nor starts a thread. The log is held by reference and the writer thread
// logs to it as well, so it must outlive this object.
SaveFiles::SaveFiles(std::filesystem::path dir, Log& log) : dir_(std::move(dir)), log_(log) {}

SaveFiles::~SaveFiles() {
    {
        // The flag changes under the mutex so that the writer cannot test its wait condition, miss
        // the change and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join(); // the writer drains its queue before it stops
    // The thread is gone by now, so this reports the commits it finished while draining. The
    // after-commit hook must therefore still be callable during destruction.
    reportCommits();
}

void SaveFiles::setBackgroundCommits(bool on) {
#ifdef __EMSCRIPTEN__
    on = false; // no threads in the browser
#endif
    // Draining first keeps an older queued text from landing on top of a later commit made in
    // place. The thread itself stays idle and is used again if commits go back to the background.
    if (!on) waitForCommits();
    if (on && !writer_.joinable()) {
        try {
            writer_ = std::thread(&SaveFiles::writeQueued, this);
        } catch (const std::system_error& e) {
            log_.warning(std::string("Cannot start the save writer thread (") + e.what() +
                         "); saves are written in place.");
            on = false;
        }
    }
    background_ = on;
}

void SaveFiles::waitForCommits() {
    {
        std::unique_lock lock(mutex_);
        // Both tests are needed: writeQueued() takes an entry off the queue before working on it,
        // so the queue can be empty while the last file is still being replaced.
        idle_.wait(lock, [this] { return queue_.empty() && writing_.empty(); });
    }
    reportCommits();
}

void SaveFiles::setBeforeReplace(std::function<bool(const fs::path& temp)> hook) {
    waitForCommits(); // the writer thread calls it
    beforeReplace_ = std::move(hook);
}

void SaveFiles::setAfterCommit(std::function<void(const std::string& file)> hook) {
    waitForCommits(); // commits finished before it was set are not its business
    afterCommit_ = std::move(hook);
}

void SaveFiles::setDefaultFile(std::string file) {
    if (file == defaultFile_) return;
    defaultFile_ = std::move(file);
    // Values set for the previous file and not yet saved go with the cache; a caller who wants
    // them calls save() first.
    default_.reset();
    dirty_ = false;
}

// ---------------------------------------------------------------- single values

Json& SaveFiles::values() {
    // Loaded at first use. A missing or damaged file without a usable backup gives an empty
    // object, so setters work either way. The reference lasts until the cache is reset.
    if (!default_) default_ = load(defaultFile_);
    return default_->doc;
}

const Json* SaveFiles::value(const std::string& key) {
    Json& doc = values();
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

// The typed getters read through the field reader, so a number beyond the type's range is held at
// its nearest end instead of wrapping or becoming infinite.
template <class T> static T readNumber(const Json* v, bool (Json::*kind)() const noexcept, T fallback) {
    // `kind` picks the accepted type: with is_number_integer a stored 3.5 gives the fallback
    // rather than 3, while is_number lets getFloat() take a stored 3.
    if (!v || !((*v).*kind)()) return fallback;
    T out = fallback;
    Fields::reading(*v, "", false).readValue(*v, "", out);
    return out;
}

int SaveFiles::getInt(const std::string& key, int fallback) {
    return readNumber(value(key), &Json::is_number_integer, fallback);
}

int64_t SaveFiles::getLong(const std::string& key, int64_t fallback) {
    return readNumber(value(key), &Json::is_number_integer, fallback);
}

float SaveFiles::getFloat(const std::string& key, float fallback) {
    return readNumber(value(key), &Json::is_number, fallback);
}

double SaveFiles::getDouble(const std::string& key, double fallback) {
    const Json* v = value(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool SaveFiles::getBool(const std::string& key, bool fallback) {
    const Json* v = value(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string SaveFiles::getString(const std::string& key, const std::string& fallback) {
    const Json* v = value(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// A key that holds null counts as present, although the typed getters return their fallback for
// it.
bool SaveFiles::hasKey(const std::string& key) { return value(key) != nullptr; }

void SaveFiles::deleteKey(const std::string& key) {
    // Deleting an absent key leaves the file clean, so the next save() does not rewrite it for
    // nothing.
    if (values().erase(key) > 0) dirty_ = true;
}

bool SaveFiles::save() {
    if (!dirty_) return true;
    if (!commit(defaultFile_, values().dump())) return false;
    // Reached when the text is on disk or, with background commits, queued. After a false return
    // the values stay dirty and the next save() tries again.
    dirty_ = false;
    return true;
}

LoadStatus SaveFiles::defaultFileStatus() {
    values();
    // This is the status of the load that filled the cache. save() does not change it, so a first
    // run still says Missing after its first save.
    return default_->status;
}

void SaveFiles::flushDefault(const std::string& file) {
    if (file == defaultFile_) save();
}

// Without this, the cached document would go on answering the getters, and a later save() would
// put it back over the new file.
void SaveFiles::forgetDefault(const std::string& file) {
    if (file != defaultFile_) return;
    default_.reset();
    dirty_ = false;
}

// ---------------------------------------------------------------- named files

bool SaveFiles::checkName(const std::string& file) const {
    if (isPlainName(file)) return true;
    log_.error("Save file name \"" + file + "\" is not a plain file name; save files stay inside " + dir_.string() +
               ".");
    return false;
}

// The empty path marks a refused name without logging it; load(), commit() and replaceFile() test
// for it before they touch the disk.
fs::path SaveFiles::pathOf(const std::string& file) const { return isPlainName(file) ? dir_ / file : fs::path(); }

bool SaveFiles::fileExists(const std::string& file) {
    fs::path path = pathOf(file);
    if (path.empty()) return false;
    if (file == defaultFile_ && dirty_) return true; // values set but not yet saved still count
    {
        std::lock_guard lock(mutex_);
        if (isPending(file)) return true; // queued counts as written
    }
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

SaveFiles::Writer SaveFiles::writer(const std::string& file) {
    flushDefault(file);
    // This writer can be filled as usual, but its commit() fails, because replaceFile() gets an
    // empty path for the name.
    if (!checkName(file)) return Writer(*this, file, Json::object());
    // What is queued is what the file will hold: start from it instead of waiting for the disk.
    auto known = documents_.find(file);
    // The map is used by the calling thread alone and needs no lock, but the queue does. Once the
    // commit is no longer pending the remembered records are passed over, since the commit may
    // have failed, and the file is read instead.
    if (known != documents_.end()) {
        std::lock_guard lock(mutex_);
        if (isPending(file)) return Writer(*this, file, known->second);
    }
    Loaded loaded = load(file);
    return Writer(*this, file, std::move(loaded.doc));
}

bool SaveFiles::Writer::commit() {
    // The records are moved out, so a Writer serves for one commit, whether it succeeds or not.
    if (!files_.commitDocument(file_, std::move(doc_))) return false;
    files_.forgetDefault(file_);
    return true;
}

SaveFiles::Reader SaveFiles::reader(const std::string& file, const ContentCheck& check) {
    if (!checkName(file)) return Reader(file, Json::object(), LoadStatus::Missing, "not a plain file name");
    flushDefault(file);
    Loaded loaded = load(file, check);
    return Reader(file, std::move(loaded.doc), loaded.status, std::move(loaded.error));
}

std::optional<Json> SaveFiles::Reader::read(const std::string& key) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    return *it;
}

std::optional<std::string> SaveFiles::rawText(const std::string& file) {
    if (!checkName(file)) return std::nullopt;
    flushDefault(file);
    Loaded loaded = load(file);
    // The text comes back as it was read, not encoded again from the parsed document; after a
    // restore it is the backup's text.
    if (loaded.status != LoadStatus::Ok && loaded.status != LoadStatus::RestoredFromBackup) return std::nullopt;
    return std::move(loaded.text);
}

bool SaveFiles::writeRawText(const std::string& file, std::string_view text) {
    if (!checkName(file)) return false;
    std::string reason;
    std::string copy(text);
    if (!parseDocument(copy, reason)) {
        log_.error("Refused to replace save file " + pathOf(file).string() + " by text that is not a save file (" +
                   reason + "); the file is unchanged.");
        return false;
    }
    // In place, pending values are committed first and become the backup of the version this text
    // replaces. In the queue, the text may supersede them before they are written.
    flushDefault(file);
    if (!commit(file, std::move(copy))) return false;
    forgetDefault(file);
    return true;
}

// ---------------------------------------------------------------- reading and committing

SaveFiles::Loaded SaveFiles::load(const std::string& file, const ContentCheck& check) {
    waitForCommits(); // read what was committed before, not the version it replaces
    Loaded out;
    fs::path path = pathOf(file);
    if (path.empty()) return out;

    // A readable file whose content parses and passes the check; `reason` says why not.
    auto readGood = [&](const fs::path& at, const FileRead& read, std::string& reason) -> std::optional<Json> {
        if (read.status != FileReadStatus::Ok) {
            reason = read.error;
            return std::nullopt;
        }
        std::optional<Json> doc = parseDocument(read.text, reason);
        // The check sees parsed documents only and gives its own reason. A refusal drops the
        // document, so the file is then treated like one that does not parse.
        if (doc && check && !check(*doc, reason)) doc.reset();
        if (!doc) reason = at.filename().string() + ": " + reason;
        return doc;
    };

    FileRead main = readSave(path);
    // held_ has no lock. It grows only here, after waitForCommits() has left the writer thread
    // idle, so replaceFile() cannot be reading it on that thread at the same time.
    if (main.status == FileReadStatus::NotAFile || main.status == FileReadStatus::CannotOpen) {
        // Maybe a good file behind wrong permissions: touch nothing, save nothing over it.
        held_.insert(file);
        out.status = LoadStatus::Inaccessible;
        out.error = "Save file " + path.string() + " cannot be read (" + main.error +
                    "); it was left as it is and nothing will be saved to it. Fix the file or its permissions, "
                    "then restart the game.";
        log_.error(out.error);
        return out;
    }
    std::string reason;
    if (std::optional<Json> doc = readGood(path, main, reason)) {
        // The stamp lets the next commit turn this version into the backup without reading it
        // again.
        rememberGood(file, path);
        out.doc = std::move(*doc);
        out.text = std::move(main.text);
        out.status = LoadStatus::Ok;
        return out;
    }
    const bool mainExists = main.status != FileReadStatus::Missing;

    fs::path backup = path;
    backup += ".bak";
    FileRead backupRead = readSave(backup);
    std::string backupReason;
    if (std::optional<Json> backupDoc = readGood(backup, backupRead, backupReason)) {
        out.doc = std::move(*backupDoc);
        out.text = std::move(backupRead.text);
        out.status = LoadStatus::RestoredFromBackup;
        // The restored copy replaces the main file in one rename, and the damaged file is kept
        // aside before it, so a readable copy of the last good state exists at every moment.
        fs::path kept;
        // Passing &kept declares the file in place damaged even if it parses, as when the check
        // refused it. Otherwise replaceFile() would take it for good and let it push out the very
        // backup being restored.
        bool restored = commitText(file, out.text, &kept);
        std::string what = mainExists ? "was unreadable (" + reason + ")" : "was missing";
        // `kept` stays empty when the main file was missing, as there was nothing to put aside.
        std::string keptText = kept.empty() ? "" : "; the damaged file was kept as " + kept.string();
        out.error = "Save file " + path.string() + " " + what + " and was restored from its backup" + keptText + ".";
        if (!restored) out.error += " The restored copy could not be written yet; the backup stays in place.";
        log_.warning(out.error);
        return out;
    }
    if (!mainExists && backupRead.status == FileReadStatus::Missing) return out; // a first run

    // Nothing usable: keep whatever is damaged aside for recovery by hand.
    const fs::path& damaged = mainExists ? path : backup;
    if (!mainExists) reason = backupReason;
    // Moving frees the name, so the next commit finds no file there and simply creates one.
    fs::path aside = moveAside(damaged);
    std::string kept = aside.empty() ? "it was left in place" : "it was kept as " + aside.string();
    out.status = LoadStatus::Corrupt;
    out.error = "Save file " + path.string() + " is unreadable (" + reason + ") and has no usable backup; " + kept +
                " for recovery by hand.";
    log_.error(out.error + " The game goes on without it.");
    return out;
}

bool SaveFiles::ensureDirectory() {
    std::error_code ec;
    // Tested at each replacement, so a directory that disappears while the game runs is made
    // again.
    if (fs::is_directory(dir_, ec)) return true;
    fs::create_directories(dir_, ec);
    if (!ec) return true;
    log_.error("Cannot create the save directory " + dir_.string() + ": " + ec.message() +
               ". Progress is not saved; make the directory writable or choose another save directory.");
    return false;
}

bool SaveFiles::commit(const std::string& file, std::string text) {
    // Forgets the records of the earlier commit. If they stayed while a text from writeRawText()
    // was queued, writer() would start from them instead of from that text. commitDocument()
    // stores the new ones afterwards.
    documents_.erase(file);
    // A held file or a bad name fails at once, in place, as without the writer thread.
    if (!background_ || pathOf(file).empty() || held_.count(file)) return commitText(file, text);
    reportCommits();
    {
        // With A1 and B1 waiting, a new B2 gives A1, B2, while a new A2 gives A1, B1, A2. A commit
        // already under way has left the queue and is not altered.
        std::lock_guard lock(mutex_);
        // The last commit, not yet started, of the same file is superseded: the file only needs
        // its newest text. One further back is not, so files change on disk in the order they
        // were committed and a crash never leaves a newer file beside an older one it came after.
        if (!queue_.empty() && queue_.back().file == file)
            queue_.back().text = std::move(text);
        else
            queue_.push_back({file, std::move(text)});
    }
    wake_.notify_one();
    return true;
}

bool SaveFiles::commitDocument(const std::string& file, Json doc) {
    std::string text = doc.dump();
    if (!commit(file, std::move(text))) return false;
    // Stored after commit(), which erases the entry for this file. A commit in place needs no
    // copy, as the file already holds the records.
    if (background_) documents_[file] = std::move(doc);
    return true;
}

void SaveFiles::writeQueued() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Waking to an empty queue means stopping_ is set. While entries remain the loop goes on,
        // so what was queued before destruction is still written.
        if (queue_.empty()) return;
        QueuedCommit next = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so isPending() finds the file either in the queue or
        // here, with no gap between.
        writing_ = next.file;
        // The disk work runs unlocked, so the game can queue more commits meanwhile.
        lock.unlock();
        bool ok = replaceFile(next.file, next.text);
        lock.lock();
        // The hook is not run here, because it belongs to the thread that uses the object;
        // reportCommits() picks the name up there.
        if (ok) committed_.push_back(next.file);
        writing_.clear();
        if (queue_.empty()) idle_.notify_all();
    }
}

bool SaveFiles::isPending(const std::string& file) const {
    return writing_ == file ||
           std::any_of(queue_.begin(), queue_.end(), [&](const QueuedCommit& c) { return c.file == file; });
}

void SaveFiles::reportCommits() {
    std::vector<std::string> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out lets the hooks run with the mutex free. A hook may then call back
        // into this object without a deadlock, and a nested call does not report the same commits
        // again.
        done.swap(committed_);
    }
    if (afterCommit_)
        for (const std::string& file : done) afterCommit_(file);
}

bool SaveFiles::commitText(const std::string& file, const std::string& text, fs::path* damagedKeptAs) {
    if (!replaceFile(file, text, damagedKeptAs)) return false;
    if (afterCommit_) afterCommit_(file);
    return true;
}

// Runs on either thread. The order carries the guarantee: write and flush the temporary file,
// secure the old version as backup or aside, then rename. Until the rename the target still holds
// its previous content.
bool SaveFiles::replaceFile(const std::string& file, const std::string& text, fs::path* damagedKeptAs) {
    fs::path path = pathOf(file);
    if (path.empty()) return false;
    if (held_.count(file)) {
        log_.error("Did not save " + path.string() +
                   ": the file could not be read at start and is left alone. Fix it or its permissions and restart.");
        return false;
    }
    if (!ensureDirectory()) return false;
    // Beside the target, hence normally on the same file system, where rename() can replace the
    // file in one step.
    fs::path temp = path;
    temp += ".tmp";
    fs::path backup = path;
    backup += ".bak";
    auto fail = [&](const std::string& error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        log_.error("Could not save " + path.string() + ": " + error + ". The previous version is unchanged.");
        return false;
    };

    // What is in place decides what happens to it: a readable version becomes the backup, a
    // damaged one is kept aside (so it never pushes out a good backup), and anything that cannot
    // be opened is not replaced at all. The version this object wrote last is known to be good.
    const bool knownGood = !damagedKeptAs && isKnownGood(file, path);
    FileRead old;
    if (!knownGood) {
        old = readSave(path);
        if (old.status == FileReadStatus::NotAFile || old.status == FileReadStatus::CannotOpen)
            return fail(path.filename().string() + " cannot be read (" + old.error + ") and is left alone");
    }

    std::string error;
    if (!writeDurably(temp, text, error)) return fail(error);

    std::error_code ec;
    if (knownGood || (old.status == FileReadStatus::Ok && !damagedKeptAs && isDocument(old.text))) {
        // create_hard_link() does not overwrite, so the old backup goes first; the good version is
        // still in place under its main name.
        fs::remove(backup, ec);
        // The link gives the old content a second name without copying it, and the rename below
        // then moves only the main name to the new file. Where links are not possible, the copy
        // steps in. If both fail, the commit goes on without a backup.
        fs::create_hard_link(path, backup, ec);
        if (ec) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) log_.warning("Could not keep a backup of " + path.string() + ": " + ec.message() + ".");
    } else if (old.status != FileReadStatus::Missing) {
        // Copied rather than moved, so the target's name is not empty if the commit stops before
        // the rename.
        fs::path aside = copyAside(path);
        if (aside.empty()) return fail("the unreadable file in its place could not be kept aside");
        if (damagedKeptAs) *damagedKeptAs = aside;
        log_.error("Save file " + path.string() + " was unreadable before it was replaced; it was kept as " +
                   aside.string() + ".");
    }

    if (beforeReplace_ && !beforeReplace_(temp)) return fail("the commit was interrupted before its rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename " + temp.string() + ": " + systemError());
    syncDirectory(dir_);
    // Stamped after the rename, which may itself change the file's change time and so make an
    // earlier stamp useless.
    rememberGood(file, path);
    return true;
}

std::optional<SaveFiles::Stamp> SaveFiles::stampOf(const fs::path& path) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Widened to 64 bits before multiplying, so a narrower time type cannot overflow: 2 s and 5 ns
    // give 2'000'000'005.
    auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return Stamp{static_cast<uint64_t>(st.st_ino), static_cast<uint32_t>(st.st_mode), static_cast<uint64_t>(st.st_size),
                 ns(st.st_mtim), ns(st.st_ctim)};
}

bool SaveFiles::isKnownGood(const std::string& file, const fs::path& path) const {
    std::optional<Stamp> now = stampOf(path);
    std::lock_guard lock(stampsMutex_);
    auto it = stamps_.find(file);
    // All five fields must match, and a missing file is never known good. Linking a backup changes
    // the change time, so after an abandoned commit the next one normally reads the file again.
    return now && it != stamps_.end() && it->second == *now;
}

void SaveFiles::rememberGood(const std::string& file, const fs::path& path) {
    std::optional<Stamp> now = stampOf(path);
    std::lock_guard lock(stampsMutex_);
    // With no regular file to stamp, the old entry is dropped and the next commit reads whatever
    // it finds.
    if (now)
        stamps_[file] = *now;
    else
        stamps_.erase(file);
}

fs::path SaveFiles::asideName(const fs::path& path) const {
    fs::path base = path;
    base += ".corrupt-" + timestamp();
    fs::path aside = base;
    std::error_code ec;
    // symlink_status() does not follow links, so a dangling link counts as a taken name. Each try
    // starts again from the base, giving "-1" and then "-2", not "-1-2".
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    return aside;
}

fs::path SaveFiles::moveAside(const fs::path& path) {
    fs::path aside = asideName(path);
    std::error_code ec;
    // rename() would silently replace a file already at the new name, which is why asideName()
    // looks for a free one first.
    fs::rename(path, aside, ec);
    if (ec) {
        log_.error("Could not move the unreadable file " + path.string() + " aside: " + ec.message() + ".");
        return {};
    }
    syncDirectory(dir_);
    return aside;
}

fs::path SaveFiles::copyAside(const fs::path& path) {
    fs::path aside = asideName(path);
    std::error_code ec;
    fs::create_hard_link(path, aside, ec);
    // The copy is for file systems without hard links; with copy_options::none it fails rather
    // than overwrite an existing file.
    if (ec) fs::copy_file(path, aside, fs::copy_options::none, ec);
    if (ec) {
        log_.error("Could not keep the unreadable file " + path.string() + " aside: " + ec.message() + ".");
        return {};
    }
    syncDirectory(dir_);
    return aside;
}

} // namespace fb
