#include "platform/SaveFiles.h"

#include "platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string systemError() { return std::strerror(errno); }

std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Parses a save file's text; the file must be one JSON object.
std::optional<Json> parseDocument(const std::string& text, std::string& reason) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        reason = e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = "the file holds " + std::string(doc.type_name()) + ", not an object of keys";
        return std::nullopt;
    }
    return doc;
}

// Whether the text parses as one JSON object, without building it (cheaper than parsing).
bool isDocument(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && Json::accept(text);
}

// Writes all of `text` to a new file and flushes it to disk.
bool writeDurably(const fs::path& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + systemError();
        return false;
    }
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path.string() + ": " + systemError();
            ::close(fd);
            return false;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + " to disk: " + systemError();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + systemError();
        return false;
    }
    return true;
}

// Makes a rename inside the directory durable.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name that stays inside the save directory: no separators, not "." or "..".
bool isPlainName(const std::string& file) {
    return !file.empty() && fs::path(file).filename() == fs::path(file) && file != "." && file != "..";
}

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
    }
    return "?";
}

SaveFiles::SaveFiles(std::filesystem::path dir, Log& log) : dir_(std::move(dir)), log_(log) {}

void SaveFiles::setDefaultFile(std::string file) {
    if (file == defaultFile_) return;
    defaultFile_ = std::move(file);
    default_.reset();
    dirty_ = false;
}

// ---------------------------------------------------------------- single values

Json& SaveFiles::values() {
    if (!default_) default_ = load(defaultFile_);
    return default_->doc;
}

const Json* SaveFiles::value(const std::string& key) {
    Json& doc = values();
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

int SaveFiles::getInt(const std::string& key, int fallback) {
    const Json* v = value(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

int64_t SaveFiles::getLong(const std::string& key, int64_t fallback) {
    const Json* v = value(key);
    return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
}

float SaveFiles::getFloat(const std::string& key, float fallback) {
    const Json* v = value(key);
    return v && v->is_number() ? v->get<float>() : fallback;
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

bool SaveFiles::hasKey(const std::string& key) { return value(key) != nullptr; }

void SaveFiles::deleteKey(const std::string& key) {
    if (values().erase(key) > 0) dirty_ = true;
}

bool SaveFiles::save() {
    if (!dirty_) return true;
    if (!commitText(defaultFile_, values().dump())) return false;
    dirty_ = false;
    return true;
}

LoadStatus SaveFiles::defaultFileStatus() {
    values();
    return default_->status;
}

void SaveFiles::flushDefault(const std::string& file) {
    if (file == defaultFile_) save();
}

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

fs::path SaveFiles::pathOf(const std::string& file) const {
    return isPlainName(file) ? dir_ / file : fs::path();
}

bool SaveFiles::fileExists(const std::string& file) {
    fs::path path = pathOf(file);
    if (path.empty()) return false;
    if (file == defaultFile_ && dirty_) return true; // values set but not yet saved still count
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

SaveFiles::Writer SaveFiles::writer(const std::string& file) {
    flushDefault(file);
    Loaded loaded = checkName(file) ? load(file) : Loaded{};
    return Writer(*this, file, std::move(loaded.doc));
}

bool SaveFiles::Writer::commit() {
    if (!files_.commitText(file_, doc_.dump())) return false;
    files_.forgetDefault(file_);
    return true;
}

SaveFiles::Reader SaveFiles::reader(const std::string& file) {
    if (!checkName(file)) return Reader(file, Json::object(), LoadStatus::Missing, "not a plain file name");
    flushDefault(file);
    Loaded loaded = load(file);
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
    if (loaded.status == LoadStatus::Missing || loaded.status == LoadStatus::Corrupt) return std::nullopt;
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
    flushDefault(file);
    if (!commitText(file, copy)) return false;
    forgetDefault(file);
    return true;
}

// ---------------------------------------------------------------- reading and committing

SaveFiles::Loaded SaveFiles::load(const std::string& file) {
    Loaded out;
    fs::path path = pathOf(file);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return out;

    std::optional<std::string> text = readText(path);
    std::string reason = "it cannot be opened";
    if (text) {
        if (std::optional<Json> doc = parseDocument(*text, reason)) {
            out.doc = std::move(*doc);
            out.text = std::move(*text);
            out.status = LoadStatus::Ok;
            return out;
        }
    }
    fs::path aside = moveAside(path);
    std::string kept = aside.empty() ? "it was left in place" : "it was kept as " + aside.string();
    log_.error("Save file " + path.string() + " cannot be read: " + reason + "; " + kept + ".");

    fs::path backup = path;
    backup += ".bak";
    std::string backupReason;
    std::optional<std::string> backupText = readText(backup);
    std::optional<Json> backupDoc = backupText ? parseDocument(*backupText, backupReason) : std::nullopt;
    if (backupDoc) {
        out.doc = std::move(*backupDoc);
        out.text = std::move(*backupText);
        out.status = LoadStatus::RestoredFromBackup;
        out.error = "Save file " + path.string() + " was unreadable and was restored from its backup; " + kept + ".";
        log_.warning("Restored save file " + path.string() + " from its backup " + backup.string() + ".");
        if (!aside.empty()) commitText(file, out.text);
        return out;
    }
    out.status = LoadStatus::Corrupt;
    out.error = "Save file " + path.string() + " is unreadable (" + reason + ") and has no usable backup; " + kept +
                " for recovery by hand.";
    log_.error(out.error + " The game goes on without it.");
    return out;
}

bool SaveFiles::ensureDirectory() {
    std::error_code ec;
    if (fs::is_directory(dir_, ec)) return true;
    fs::create_directories(dir_, ec);
    if (!ec) return true;
    log_.error("Cannot create the save directory " + dir_.string() + ": " + ec.message() +
               ". Progress is not saved; make the directory writable or choose another save directory.");
    return false;
}

bool SaveFiles::commitText(const std::string& file, const std::string& text) {
    fs::path path = pathOf(file);
    if (path.empty() || !ensureDirectory()) return false;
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

    std::string error;
    if (!writeDurably(temp, text, error)) return fail(error);

    // The version being replaced becomes the backup, but only a readable one: an unreadable file
    // is moved aside instead, so it never pushes out a good backup.
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::optional<std::string> old = readText(path);
        if (old && isDocument(*old)) {
            fs::remove(backup, ec);
            fs::create_hard_link(path, backup, ec);
            if (ec) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
            if (ec) log_.warning("Could not keep a backup of " + path.string() + ": " + ec.message() + ".");
        } else {
            fs::path aside = moveAside(path);
            log_.error("Save file " + path.string() + " was unreadable before it was replaced" +
                       (aside.empty() ? "." : "; it was kept as " + aside.string() + "."));
        }
    }

    if (beforeReplace_ && !beforeReplace_(temp)) return fail("the commit was interrupted before its rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename " + temp.string() + ": " + systemError());
    syncDirectory(dir_);
    if (afterCommit_) afterCommit_(file);
    return true;
}

fs::path SaveFiles::moveAside(const fs::path& path) {
    fs::path base = path;
    base += ".corrupt-" + timestamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) {
        log_.error("Could not move the unreadable file " + path.string() + " aside: " + ec.message() + ".");
        return {};
    }
    return aside;
}

} // namespace fb
