#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

std::string FileName(const std::string& mutexName)
{
    std::string file;
    for (char c : mutexName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        file += plain ? c : '_';
    }
    return file;
}

bool OwnFile(const struct stat& st, bool socket)
{
    const bool kind = socket ? S_ISSOCK(st.st_mode) : S_ISREG(st.st_mode);
    return kind && st.st_uid == geteuid();
}

}  // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

std::vector<std::string> InstanceLock::Places(const std::string& mutexName)
{
    const std::string file = FileName(mutexName);
    std::vector<std::string> places;
    if (const std::string rt = Env("XDG_RUNTIME_DIR"); !rt.empty())
        places.push_back(rt + "/" + file + ".lock");
    // The temp folder is shared by every user: the user id keeps the names apart.
    std::string tmp = Env("TMPDIR");
    if (tmp.empty())
        tmp = "/tmp";
    places.push_back(tmp + "/" + file + "-" + std::to_string(geteuid()) + ".lock");
    std::string cache = Env("XDG_CACHE_HOME");
    if (cache.empty() && !Env("HOME").empty())
        cache = Env("HOME") + "/.cache";
    if (!cache.empty())
        places.push_back(cache + "/" + file + ".lock");
    return places;
}

bool InstanceLock::Trusted(const std::string& path, bool socket)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && OwnFile(st, socket);
}

std::string InstanceLock::LockPath(const std::string& mutexName)
{
    const std::vector<std::string> places = Places(mutexName);
    for (const std::string& p : places) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0) {
            if (OwnFile(st, false))
                return p;
        } else if (errno == ENOENT) {
            // Missing: usable when its folder is there to make it in.
            const size_t slash = p.rfind('/');
            struct stat dir {};
            if (slash != std::string::npos &&
                ::stat(slash ? p.substr(0, slash).c_str() : "/", &dir) == 0 && S_ISDIR(dir.st_mode))
                return p;
        }
    }
    return places.back();
}

bool InstanceLock::Acquire(const std::string& mutexName)
{
    Release();
    m_problem.clear();
    const std::vector<std::string> places = Places(mutexName);
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string& path = places[i];
        if (i + 1 == places.size()) {
            // The cache folder may not exist yet; it is the user's own.
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos && slash > 0)
                ::mkdir(path.substr(0, slash).c_str(), 0700);
        }
        // No links followed, and no waiting on a pipe someone put there.
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !OwnFile(st, false)) {
            if (fd >= 0)
                ::close(fd);
            // A file someone else put there, or no folder to put one in: the next place.
            struct stat found {};
            if (::lstat(path.c_str(), &found) == 0 && !OwnFile(found, false) && m_problem.empty())
                m_problem =
                    "The lock file " + path +
                    " is not your own (another user's file, a link, a folder or a device), so "
                    "it is not used. Remove it, or set XDG_RUNTIME_DIR to a folder "
                    "of your own.";
            continue;
        }
        // Only this user may open it, whatever the umask or an earlier start left.
        if ((st.st_mode & 07777) != 0600)
            ::fchmod(fd, 0600);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                return false;  // held by another start of this user's program
            continue;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }
    // No place for a lock: do not refuse to start, but say that a second start will not
    // find this one.
    if (m_problem.empty())
        m_problem = "No folder could hold the single-instance lock (tried " +
                    std::to_string(places.size()) + " places, the last " +
                    (places.empty() ? std::string() : places.back()) +
                    "): the program runs, but another start will open a second window. Set "
                    "XDG_RUNTIME_DIR to a folder of your own.";
    return true;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }
}

}  // namespace plat
