#pragma once
#include <string>
#include <vector>

namespace plat {

// The single-instance rule as a kernel lock: an exclusive flock on a file named after the
// mutex. The kernel drops it however the process ends, so a crash never blocks a restart.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock (the first instance). When the lock file
    // cannot be created at all the process counts as the first instance. A lock file that
    // is not this user's own plain file (another user's, a link, a device) is never used:
    // another user could hold it to keep this user's program from starting. The next place
    // is tried instead, and Problem() says what was passed over.
    bool Acquire(const std::string& mutexName);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The lock file in use; empty when none is held.
    const std::string& Path() const { return m_path; }
    // Set when a lock file was passed over as untrusted, or when no place could hold a lock:
    // a message for the user.
    const std::string& Problem() const { return m_problem; }

    // The places for the lock, in order: $XDG_RUNTIME_DIR (the user's own), the temp
    // folder under a name that carries the user id, the user's cache folder.
    static std::vector<std::string> Places(const std::string& mutexName);
    // The first place whose file is missing or is this user's own lock file: where the
    // lock is taken and, beside it, the mailbox listens.
    static std::string LockPath(const std::string& mutexName);
    // A file this user may trust as a lock or socket: not a link, of the kind asked for,
    // owned by the user.
    static bool Trusted(const std::string& path, bool socket = false);

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_problem;
};

}  // namespace plat
