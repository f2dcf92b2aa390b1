// The single-instance lock and its mailbox in the places every user shares: another local
// user must not be able to keep this user's program from starting, nor talk to it.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/InstanceLock.h"
#include "platform/InstanceMailbox.h"

namespace {

namespace fs = std::filesystem;

const std::string kName = "Test Lock Mutex";
constexpr uid_t kOther = 65534;  // nobody: another local user

// A shared temp folder, a cache folder and no runtime folder, as on a system without a
// login session; the environment is put back afterwards.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::TempDir() + "instancelock-" + std::to_string(getpid());
        fs::remove_all(dir);
        fs::create_directories(dir + "/tmp");
        // Shared by every user, as /tmp is.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir + "/tmp", fs::perms::all | fs::perms::sticky_bit);
        Keep("XDG_RUNTIME_DIR");
        Keep("TMPDIR");
        Keep("XDG_CACHE_HOME");
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        fs::remove_all(dir);
    }
    void Keep(const std::string& name)
    {
        const char* v = std::getenv(name.c_str());
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::string TempPlace() const
    {
        return dir + "/tmp/Test_Lock_Mutex-" + std::to_string(geteuid()) + ".lock";
    }

    std::string dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

mode_t Mode(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(InstanceLockTest, TheSharedFolderNameCarriesTheUserIdAndOnlyTheUserMayOpenIt)
{
    EXPECT_EQ(plat::InstanceLock::LockPath(kName), TempPlace());
    const mode_t mask = umask(0);
    plat::InstanceLock first;
    const bool got = first.Acquire(kName);
    umask(mask);
    ASSERT_TRUE(got);
    EXPECT_EQ(first.Path(), TempPlace());
    EXPECT_TRUE(first.Problem().empty()) << first.Problem();
    EXPECT_EQ(Mode(TempPlace()), 0600u);
    plat::InstanceLock second;
    EXPECT_FALSE(second.Acquire(kName));
    first.Release();
    EXPECT_TRUE(second.Acquire(kName));
    second.Release();

    // A lock file an earlier start of the user's own left too open is closed up.
    ASSERT_EQ(chmod(TempPlace().c_str(), 0666), 0);
    ASSERT_TRUE(first.Acquire(kName));
    EXPECT_EQ(Mode(TempPlace()), 0600u);
    first.Release();

    // The user's runtime folder comes first; it is the user's alone, so it needs no id.
    fs::create_directories(dir + "/run");
    setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    ASSERT_TRUE(first.Acquire(kName));
    EXPECT_EQ(first.Path(), dir + "/run/Test_Lock_Mutex.lock");
    EXPECT_EQ(plat::InstanceMailbox::SocketPath(kName), dir + "/run/Test_Lock_Mutex.sock");
}

struct Squat {
    const char* what;
    bool needsRoot;
    // Puts something at the path; returns a descriptor the squatter holds locked, or -1.
    std::function<int(const std::string& path, const std::string& dir)> make;
};

int HoldLocked(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd >= 0)
        flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

const Squat kSquats[] = {
    {"a link to a file another program holds", false,
     [](const std::string& path, const std::string& dir) {
         const int fd = HoldLocked(dir + "/held");
         return symlink((dir + "/held").c_str(), path.c_str()) == 0 ? fd : -1;
     }},
    {"a folder", false,
     [](const std::string& path, const std::string&) {
         mkdir(path.c_str(), 0777);
         return -1;
     }},
    {"a pipe", false,
     [](const std::string& path, const std::string&) {
         mkfifo(path.c_str(), 0666);
         return -1;
     }},
    {"another user's world-writable file, held", true,
     [](const std::string& path, const std::string&) {
         const int fd = HoldLocked(path);
         fchmod(fd, 0666);
         fchown(fd, kOther, kOther);
         return fd;
     }},
};

TEST_F(InstanceLockTest, ALockFileThatIsNotTheUsersOwnIsPassedOverNotObeyed)
{
    for (const Squat& s : kSquats) {
        SCOPED_TRACE(s.what);
        if (s.needsRoot && geteuid() != 0) {
            std::printf("skipped without root: %s\n", s.what);
            continue;
        }
        // Where the user's program looks first: the shared temp folder.
        const std::string squatted = plat::InstanceLock::Places(kName).front();
        const int held = s.make(squatted, dir);
        const mode_t before = Mode(squatted);
        plat::InstanceLock first;
        // Never taken for a second start: the program would leave without a word.
        EXPECT_TRUE(first.Acquire(kName));
        EXPECT_TRUE(first.Held());
        EXPECT_EQ(first.Path(), dir + "/cache/Test_Lock_Mutex.lock");
        EXPECT_NE(first.Problem().find("The lock file " + squatted + " is not your own"),
                  std::string::npos)
            << first.Problem();
        EXPECT_EQ(Mode(squatted), before);
        EXPECT_EQ(plat::InstanceLock::LockPath(kName), first.Path());
        // The rule still holds for the user's own starts.
        plat::InstanceLock second;
        EXPECT_FALSE(second.Acquire(kName));
        first.Release();
        if (held >= 0)
            close(held);
        fs::remove_all(squatted);
        fs::remove_all(dir + "/held");
    }
}

// Runs fn in a child process as another user; its exit status.
int AsOtherUser(const std::function<int()>& fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(kOther, kOther, kOther) != 0 ||
            setresuid(kOther, kOther, kOther) != 0)
            _exit(90);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ConnectTo(const std::string& path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(InstanceLockTest, TheMailboxHearsOnlyItsOwnUser)
{
    plat::InstanceMailbox box;
    ASSERT_TRUE(box.Listen(kName));
    const std::string sock = plat::InstanceMailbox::SocketPath(kName);
    EXPECT_EQ(sock, dir + "/tmp/Test_Lock_Mutex-" + std::to_string(geteuid()) + ".sock");
    EXPECT_EQ(Mode(sock), 0600u);
    EXPECT_TRUE(plat::InstanceMailbox::Send(kName, {"/own.qcl"}));
    EXPECT_EQ(box.Receive(), (std::vector<std::vector<std::string>>{{"/own.qcl"}}));
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's connection needs root to try";

    // Past the file's rights (opened up here), the connection itself is refused.
    ASSERT_EQ(chmod(sock.c_str(), 0666), 0);
    EXPECT_EQ(AsOtherUser([&] {
                  const int fd = ConnectTo(sock);
                  if (fd < 0)
                      return 1;
                  const char msg[] = "/other.qcl";
                  return write(fd, msg, sizeof msg) == static_cast<ssize_t>(sizeof msg) ? 0 : 2;
              }),
              0);
    EXPECT_TRUE(box.Receive().empty());

    // Nor are file names handed to a listener of another user at that place.
    box.Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        if (setgroups(0, nullptr) != 0 || setresgid(kOther, kOther, kOther) != 0 ||
            setresuid(kOther, kOther, kOther) != 0)
            _exit(90);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0)
            _exit(91);
        chmod(sock.c_str(), 0666);
        (void)!write(ready[1], "r", 1);
        alarm(10);  // never left hanging
        const int c = accept(fd, nullptr, nullptr);
        char buf[64];
        const ssize_t n = c >= 0 ? read(c, buf, sizeof buf) : -1;
        _exit(n > 0 ? 3 : 0);  // 3: the file names reached the other user
    }
    close(ready[1]);
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    close(ready[0]);
    EXPECT_FALSE(plat::InstanceMailbox::Send(kName, {"/secret.qcl"}));
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    // And the next start of the user's own program does not take it over.
    EXPECT_FALSE(box.Listen(kName));
}

}  // namespace
