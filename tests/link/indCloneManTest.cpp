// The clone manager: mode scripts, passwords, the window around it, result messages, and
// every fault of the simulated radio for identification, read and write.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "LinkTestSupport.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "SimPort.h"
#include "link/cmcComm.h"
#include "link/indCloneMan.h"
#include "platform/TextUtil.h"

namespace {

using linktest::Find;
using linktest::RunManual;
using linktest::ScriptedPort;

// Checks the clone manager's identification, read and write against a scripted port, the simulated
// radio and real devices that cannot be opened. Each test delivers the result to Caller, then
// checks the result code, the frames and speeds on the port, the message-box text built from the
// overlay and the window's state. AcceptRadio and AcceptImage are the checks handed over through
// SetChecks, and they can turn a success into a failure code. ManagerFault repeats identification
// (operation 1), read (2) and write (3) for every entry of kFaults. In every case it checks the
// code, the message, that the port ended closed and that the working image is unchanged unless a
// read succeeded. kImage is the image size, 0x1D00 bytes.
constexpr int32_t kImage = 0x1D00;
// Reads from 0x0000 through 0x077F, which is 0x780 bytes: the total the progress shows and the
// amount Caller copies.
const int32_t kReadRanges[] = {0x0000, 0x077F, 1, 0};
// Writes start at 0x100, so the write checks compare the radio from that address on.
const int32_t kWriteRanges[] = {0x0100, 0x077F, 1, 0};

// The caller of the manager: takes the read image only on success, as the main window does.
struct Caller {
    cmcEeprom working;
    int calls = 0;
    int result = -1;
    Caller()
    {
        working.SetSize(kImage);
        // Each byte is its address times 3, truncated; any change to the working image then shows
        // against the snapshot taken before an operation.
        for (int32_t a = 0; a < kImage; ++a)
            working.SetByte(a, static_cast<uint8_t>(a * 3));
    }
    static void Done(void* context, dst_CDrv_Result* r)
    {
        auto* c = static_cast<Caller*>(context);
        ++c->calls;
        c->result = r->result;
        // Only a successful read (operation 2) is copied, and only the 0x780 bytes the read range
        // covers.
        if (r->result == 0 && r->operation == 2)
            c->working.SetBlock(0, r->image.Data(), 0x780);
    }
};

// The identification check of the main window, in short.
void AcceptRadio(void*, dst_CDrv_Result* r)
{
    // Turns a result into 11 when the model code is neither of the two accepted, or the info is
    // not 80 bytes starting with 80. Info byte 3 above 1 gives 14 instead.
    if ((r->modelCode != 0x3285 && r->modelCode != 0x3179) || r->info.Size() != 80 ||
        r->info.Data()[0] != 80)
        r->result = 11;
    else if (r->info.Data()[3] > 1)
        r->result = 14;
}

void AcceptImage(void* context, dst_CDrv_Result* r)
{
    // With no context the result passes through; with one, the pointed-to code replaces it, which
    // lets a test force a successful read into 16.
    if (context)
        r->result = *static_cast<int*>(context);
}

std::vector<uint8_t> Hex(const std::string& text)
{
    return CloneFrames::HexToBytes(text);
}

class ManagerTest : public ::testing::Test {
protected:
    linktest::OverlayInstalled overlay;
    linktest::RecordingUi ui;
    Caller caller;

    // These tests are about the messages: every box is answered and then looked at.
    void SetUp() override { qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok); }

    // Every manager in these tests uses this window, image size, these checks and port 3, the
    // number the messages name.
    void Prepare(indCloneMan& man)
    {
        man.SetUi(&ui);
        man.SetCodes(0, 0);
        man.SetImageSize(kImage);
        man.SetChecks(&AcceptRadio, nullptr, &AcceptImage, nullptr);
        man.SetPort(3);
    }
    const std::vector<qvtest::TestMessageBoxes::Shown>& Boxes()
    {
        return qvtest::Services().boxes.Seen();
    }
    // The first line of the overlay message for result r; box texts are checked to begin with it.
    std::string HeadLine(int r) { return g_GTex->GetLine("GI_Mess_CloneErr_Head", r); }
};

TEST_F(ManagerTest, HighSpeedReadPlaysTheModeScriptAndRunsAt38400)
{
    ScriptedPort port;
    indCloneMan man(&port);
    Prepare(man);
    man.SetHighSpeed(true);
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    EXPECT_FALSE(ui.enabled);
    EXPECT_TRUE(ui.progressShown);
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    // Opens at 38400, switches to 9600 for the mode script and finally returns to 38400 for the
    // transfer.
    EXPECT_EQ(port.openings,
              (std::vector<std::string>{"38400,N,8,1", "9600,N,8,1", "9600,N,8,1", "38400,N,8,1"}));
    const std::string wake(40, 'F');
    std::string fe20;
    for (int i = 0; i < 20; ++i)
        fe20 += "FE";
    // The fast frame leads with 20 FE bytes and must be the very first thing sent; the mode frame,
    // the slow frame and the request must follow in that order.
    const long fast = Find(port.sent, Hex(fe20 + "EEEF E8 00000000 01 3237 FD"));
    const long mode = Find(port.sent, Hex("FEFE EEEF E8 00000000 55 3030 FD"));
    const long slow = Find(port.sent, Hex(fe20 + "EEEF E8 00000000 01 3039 FD"));
    std::string fe48;
    for (int i = 0; i < 48; ++i)
        fe48 += "FE";
    // The request carries 48 more FE bytes in front of its own two.
    const long request = Find(port.sent, Hex(fe48 + "FEFE EEEF E2 00000000 FD"));
    EXPECT_EQ(fast, 0);
    EXPECT_GT(mode, fast);
    EXPECT_GT(slow, mode);
    EXPECT_GT(request, slow);
    EXPECT_EQ(man.LinkSpeed(), -1);  // the read timed out: nobody answered
    EXPECT_TRUE(ui.enabled);
    EXPECT_FALSE(ui.progressShown);
    EXPECT_EQ(caller.calls, 1);
    // 5 is the no-answer result, since the scripted port never replies.
    EXPECT_EQ(caller.result, 5);
}

TEST_F(ManagerTest, PasswordFrameComesBetweenTheSwitchTo9600AndTheModeFrame)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    man.SetHighSpeed(false);
    man.SetPassword("AB1");
    man.SetSendPassword(true);
    ASSERT_TRUE(man.Write(caller.working, kWriteRanges, &Caller::Done, &caller));
    // Starting the write consumes the send-password flag.
    EXPECT_FALSE(man.SendPassword());
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 0);
    EXPECT_EQ(sim.password, "AB1");
    ASSERT_GE(port.sessions.size(), 3u);
    EXPECT_EQ(port.sessions[1].settings, "9600,N,8,1");
    // 'A' + 'B' + '1' = 0xB4, its two's complement 0x4C.
    const auto& at9600 = port.sessions[1].sent;
    // The password's own bytes, 41 42 31, are 'A', 'B' and '1', after the checksum worked out
    // above; it must be the first frame at 9600.
    const long pwd = Find(at9600, Hex("FEFE EEEF E8 00000000 99 034C 414231 FD"));
    const long mode = Find(at9600, Hex("FEFE EEEF E8 00000000 55 3031 FD"));
    EXPECT_EQ(pwd, 0);
    EXPECT_GT(mode, pwd);
    EXPECT_EQ(sim.lastMode, 1);
    EXPECT_EQ(port.sessions.back().settings, "9600,N,8,1");
    // Without high speed, the whole write stays at 9600 and the manager remembers speed 0.
    EXPECT_EQ(man.LinkSpeed(), 0);
}

TEST_F(ManagerTest, PortThatDoesNotOpenNamesThePortAndEnablesTheWindowAgain)
{
    RadioSim sim;
    SimPort port(sim);
    // The port refuses to open, giving result 2.
    port.available = false;
    indCloneMan man(&port);
    Prepare(man);
    man.SetPort(7);
    ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, plat::BoxIcon::Error);
    EXPECT_EQ(Boxes()[0].text.substr(0, Boxes()[0].text.find('\n')),
              "Serial port 7 could not be opened.");
    // The second part of the message names SimPort's device.
    EXPECT_NE(Boxes()[0].text.find("The device /dev/ttySIM does not exist."), std::string::npos);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(man.LinkSpeed(), -1);
}

// The link speed belongs to each manager: a radio on another port that fails, or another
// manager changing its port, leaves the speed this one set up alone.
TEST_F(ManagerTest, EachManagerKeepsItsOwnLinkSpeed)
{
    RadioSim sim;
    SimPort good(sim);
    indCloneMan mine(&good);
    Prepare(mine);
    mine.SetHighSpeed(false);
    ASSERT_TRUE(mine.Read(kReadRanges, &Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !mine.IsBusy(); }));
    ASSERT_EQ(caller.result, 0);
    ASSERT_EQ(mine.LinkSpeed(), 0);

    RadioSim other;
    SimPort gone(other);
    gone.available = false;
    indCloneMan theirs(&gone);
    Prepare(theirs);
    Caller failed;
    // The failing manager is set quiet; its result still comes back as 2.
    theirs.SetQuiet(true);
    ASSERT_TRUE(theirs.Connect(&Caller::Done, &failed));
    ASSERT_TRUE(RunManual([&] { return !theirs.IsBusy(); }));
    EXPECT_EQ(failed.result, 2);
    // Changing this manager's port leaves its speed at -1 and does not touch the other manager's
    // 0.
    theirs.SetPort(9);
    EXPECT_EQ(theirs.LinkSpeed(), -1);
    EXPECT_EQ(mine.LinkSpeed(), 0);
}

// A radio that refuses a transfer with a clone password has been given the wrong one; one
// that refuses without it wants one. Neither is said to have stayed silent.
TEST_F(ManagerTest, ARefusalIsAWrongPasswordOnlyWhenOneWasSent)
{
    // hint is text each box must contain; nullptr means no box is expected at all.
    struct Case {
        const char* given;  // nullptr: no password sent
        int result;
        const char* hint;
    } const cases[] = {
        {"wrong", indCloneMan::ResWrongPassword, "same capital and small letters"},
        {nullptr, cmcCloneDrv::ResRefused, "refuses without it"},
        {"secret", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "none");
        qvtest::Services().boxes.Clear();
        qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok);
        RadioSim sim;
        sim.config().clonePassword = "secret";
        SimPort port(sim);
        indCloneMan man(&port);
        Prepare(man);
        // Read, then write, on the same manager; the password is set again before each because
        // starting an operation consumes the send flag.
        for (int op = cmcCloneDrv::OpRead; op <= cmcCloneDrv::OpWrite; ++op) {
            if (c.given) {
                man.SetPassword(c.given);
                man.SetSendPassword(true);
            }
            caller.calls = 0;
            caller.result = -1;
            ASSERT_TRUE(op == cmcCloneDrv::OpRead
                            ? man.Read(kReadRanges, &Caller::Done, &caller)
                            : man.Write(caller.working, kWriteRanges, &Caller::Done, &caller));
            ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
            EXPECT_EQ(caller.result, c.result) << op;
        }
        if (c.hint) {
            // One box for the read and one for the write.
            ASSERT_EQ(Boxes().size(), 2u);
            for (const auto& box : Boxes()) {
                // rfind at position 0 is a starts-with test: each box opens with the head line for
                // its result.
                EXPECT_EQ(box.text.rfind(HeadLine(c.result) + "\n", 0), 0u) << box.text;
                EXPECT_NE(box.text.find(c.hint), std::string::npos) << box.text;
                EXPECT_EQ(box.text.find("incomplete image"), std::string::npos) << box.text;
                EXPECT_EQ(box.text.find("switched on"), std::string::npos) << box.text;
            }
        } else {
            EXPECT_TRUE(Boxes().empty());
            // Only the write changes the radio, so exactly one completed write is counted.
            EXPECT_EQ(sim.writesCompleted, 1);
        }
    }
}

// A port that does not open says why, in the overlay's words, with only the hints that fit.
TEST_F(ManagerTest, APortThatDoesNotOpenSaysWhyByCause)
{
    using P = IPort::OpenProblem;
    struct Case {
        P::Cause cause;
        const char* group;
        bool member, inSession;
        const char* holder;
        const char* says;
        bool cableHints;  // "switched on", "right serial port"
    } const cases[] = {
        {P::Unassigned, "", false, false, "", "No serial device is assigned to port 4", false},
        {P::Missing, "", false, false, "", "/dev/ttyUSB9 does not exist", true},
        {P::Permission, "dialout", false, false, "", "sudo usermod -aG dialout dealer", false},
        {P::Permission, "dialout", true, false, "", "after this session began", false},
        {P::Permission, "dialout", true, true, "", "Check the device's permissions", false},
        {P::Permission, "", false, false, "", "Ask the administrator", false},
        {P::Busy, "", false, false, "minicom (process 42)", "using /dev/ttyUSB9: minicom", false},
        {P::Busy, "", false, false, "", "sudo fuser -v /dev/ttyUSB9", false},
        {P::NotSerial, "", false, false, "", "/dev/ttyUSB9 is not a serial device", false},
        {P::Other, "", false, false, "", "(system error 5)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        P p;
        p.cause = c.cause;
        // An unassigned port has no device to name.
        p.device = c.cause == P::Unassigned ? "" : "/dev/ttyUSB9";
        p.group = c.group;
        p.user = "dealer";
        p.member = c.member;
        p.inSession = c.inSession;
        p.holder = c.holder;
        p.error = 5;
        // Result 2 for a read on port 4, with the problem's details filled in.
        const std::string text = indCloneMan::MessageFor(2, cmcCloneDrv::OpRead, 4, p.device, p);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // The cable hints fit only a missing device; every other cause must leave them out.
        EXPECT_EQ(text.find("switched on") != std::string::npos, c.cableHints) << text;
        EXPECT_EQ(text.find("clone mode"), std::string::npos) << text;
        EXPECT_NE(text.find("Then try again."), std::string::npos) << text;
    }
}

// Real devices that do not open, through the serial port the program uses: each says its
// cause in the overlay's words, never the system's own text.
TEST_F(ManagerTest, RealPortsThatDoNotOpenSayTheirCause)
{
    // A pseudo-terminal stands in for a cable.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string pty = ptsname(master);
    cmcComm holder;
    // A name under the test temp directory that is expected not to exist.
    const std::string missing = testing::TempDir() + "qv-no-such-device";
    struct Case {
        int number;
        std::string device;
        bool hold;  // another port holds the device
        std::string says;
    } const cases[] = {
        {0, missing, false, "The device " + missing + " does not exist."},
        {0, "/dev/null", false, "/dev/null is not a serial device."},
        {0, pty, true, "Another program is using " + pty + ": "},
        {256, "", false, "No serial device is assigned to port 256."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        qvtest::Services().boxes.Clear();
        qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok);
        // Another port holds the pseudo-terminal first, so the manager finds it busy.
        if (c.hold) {
            ASSERT_TRUE(holder.OpenDevice(c.device, "9600,N,8,1"));
        }
        indCloneMan man;
        Prepare(man);
        man.SetPort(c.number, c.device);
        caller.calls = 0;
        caller.result = -1;
        ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
        ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
        // Released after every case so the next case does not find the device held.
        holder.Close();
        EXPECT_EQ(caller.result, 2);
        ASSERT_EQ(Boxes().size(), 1u);
        const std::string& text = Boxes()[0].text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // The system's own ioctl error text must never reach the message.
        EXPECT_EQ(text.find("Inappropriate ioctl"), std::string::npos) << text;
        EXPECT_EQ(text.find("clone mode"), std::string::npos) << text;
    }

    // A dealer without access to the device: tried as an unprivileged user when the tests
    // run as root. Run as a plain user, the test's own pseudo-terminal is that user's, so
    // there is no device to be refused.
    if (geteuid() != 0) {
        ::close(master);
        return;
    }
    // Carries the child's box text back to the parent, since the child's boxes live in its own
    // process.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        // Groups are dropped first, then the group id, then the user id; once setuid gives up
        // root, the other two could no longer be changed. Exit 3 marks a failure to switch.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const group* nogroup = getgrnam("nogroup");
            if (!nobody || setgroups(0, nullptr) != 0 ||
                setgid(nogroup ? nogroup->gr_gid : nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(3);
        }
        qvtest::Services().boxes.Clear();
        qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok);
        indCloneMan man;
        Prepare(man);
        man.SetPort(0, pty);
        Caller c;
        man.Connect(&Caller::Done, &c);
        RunManual([&] { return !man.IsBusy(); });
        const std::string text = Boxes().empty() ? std::string() : Boxes()[0].text;
        // Exit codes 4 and 5 tell a failed pipe write apart from a wrong result code.
        if (::write(pipe[1], text.data(), text.size()) < 0)
            _exit(4);
        _exit(c.result == 2 ? 0 : 5);
    }
    ::close(pipe[1]);
    std::string text;
    char buf[512];
    // Reads until end of file, which comes once the child exits, since the parent has closed its
    // own write end.
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    // Reaps the child so its exit status can be checked.
    waitpid(child, &status, 0);
    ::close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("You may not use " + pty), std::string::npos) << text;
    EXPECT_EQ(text.find("Permission denied"), std::string::npos) << text;
    EXPECT_EQ(text.find("switched on"), std::string::npos) << text;
}

TEST_F(ManagerTest, ADeviceGoneDuringTheTransferIsSaidRightAfterTheHeadLine)
{
    struct GonePort : SimPort {
        using SimPort::SimPort;
        // Reports a lost device while the radio is silent, so the failure looks like a line that
        // went away during the transfer.
        std::string LineFailure() const override { return "The device /dev/ttyUSB0 went away."; }
    };
    RadioSim sim;
    sim.config().fault = RadioSim::Fault::Silence;
    GonePort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 5);
    ASSERT_EQ(Boxes().size(), 1u);
    // After the head line for 5, the message must say at once that the cable of port 3 went away.
    EXPECT_EQ(Boxes()[0].text.rfind(HeadLine(5) + "\nThe cable of serial port 3 went away", 0), 0u)
        << Boxes()[0].text;
}

TEST_F(ManagerTest, NewerDataShowsOnlyItsHeadLine)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    // A successful read is forced to 16 through AcceptImage's context; the box then holds the head
    // line and nothing else.
    int newer = 16;
    man.SetChecks(&AcceptRadio, nullptr, &AcceptImage, &newer);
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 16);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, HeadLine(16));
}

TEST_F(ManagerTest, SecondOperationWhileOneRunsIsRefused)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    // While the read runs, both the write and the identification are refused at once; the window
    // is disabled and enabled only once.
    EXPECT_FALSE(man.Write(caller.working, kWriteRanges, &Caller::Done, &caller));
    EXPECT_FALSE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.calls, 1);
    EXPECT_EQ(caller.result, 0);
    EXPECT_EQ(ui.disables, 1);
    EXPECT_EQ(ui.enables, 1);
    EXPECT_EQ(ui.lastTotal, 0x780);
}

TEST_F(ManagerTest, WriteTimeoutsHoldAfterTheCommonSettings)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    ASSERT_TRUE(man.Write(caller.working, kWriteRanges, &Caller::Done, &caller));
    // During a write the default timeout is 2000 ms and the ready timeout 5000 ms; the read that
    // follows sets the default back to 1000.
    EXPECT_EQ(man.Driver().DefaultTimeout(), 2000);
    EXPECT_EQ(man.Driver().ReadyTimeout(), 5000);
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    EXPECT_EQ(man.Driver().DefaultTimeout(), 1000);
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
}

TEST_F(ManagerTest, WithoutChecksOnlySuccessBecomesAFailureAndFailuresKeepTheirCode)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    // With no checks, a successful identification becomes 11 and a successful read becomes 8,
    // while a silent radio still gives 5.
    man.SetChecks(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 11);
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 8);
    sim.config().fault = RadioSim::Fault::Silence;
    ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    EXPECT_EQ(caller.result, 5);
}

TEST_F(ManagerTest, RangesOutsideTheImageStartNothing)
{
    RadioSim sim;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    // The range ends at kImage, one past the last address, so both operations are refused before
    // the window is disabled or the port opened.
    const int32_t outside[] = {0x0000, kImage, 1, 0};
    EXPECT_FALSE(man.Read(outside, &Caller::Done, &caller));
    EXPECT_FALSE(man.Write(caller.working, outside, &Caller::Done, &caller));
    EXPECT_EQ(ui.disables, 0);
    EXPECT_EQ(port.opens, 0);
}

TEST_F(ManagerTest, EveryMessageKeyAndHintLineExists)
{
    // Results 1 to 20 for operations 1 to 3 on port 4, with a device only for result 2. Result 16
    // shows only its head line except for operation 3; every other result has a blank line between
    // head line and hints.
    for (int r = 1; r <= 20; ++r) {
        for (int op = 1; op <= 3; ++op) {
            const std::string text =
                indCloneMan::MessageFor(r, op, 4, r == 2 ? "/dev/ttyUSB9" : "");
            if (r == 16 && op != 3) {
                EXPECT_EQ(text, HeadLine(16));
            } else if (r != 16) {
                EXPECT_NE(text.find("\n\n"), std::string::npos) << r;
            }
        }
    }
    // Result 0 has no message.
    EXPECT_EQ(indCloneMan::MessageFor(0, 1, 1, ""), "");
}

// Every fault of the simulated radio, for each operation: the right result code and
// message, the window enabled again, the working image unchanged, the port closed.
struct FaultCase {
    // The expected result for identification, read and write under this fault.
    RadioSim::Fault fault;
    int info, read, write;
};
const FaultCase kFaults[] = {
    {RadioSim::Fault::None, 0, 0, 0},         {RadioSim::Fault::Echo, 0, 0, 0},
    {RadioSim::Fault::BadEcho, 4, 4, 4},      {RadioSim::Fault::Silence, 5, 5, 5},
    {RadioSim::Fault::BadChecksum, 6, 6, 10}, {RadioSim::Fault::LowerHex, 0, 6, 0},
    {RadioSim::Fault::WrongCount, 0, 7, 10},  {RadioSim::Fault::Refuse, 18, 18, 18},
    {RadioSim::Fault::DropAfter, 5, 5, 5},    {RadioSim::Fault::Disconnect, 5, 5, 17},
};

class ManagerFault : public ManagerTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void Check(int want, int operation, SimPort& port, const std::vector<uint8_t>& working)
    {
        EXPECT_EQ(caller.calls, 1);
        EXPECT_EQ(caller.result, want);
        EXPECT_TRUE(ui.enabled);
        EXPECT_FALSE(ui.progressShown);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.opens, port.closes);
        if (want == 0) {
            EXPECT_TRUE(Boxes().empty());
        } else {
            ASSERT_EQ(Boxes().size(), 1u);
            const std::string& text = Boxes()[0].text;
            // A radio that answered and then fell silent in the middle of the data is told
            // apart from one that never answered: its own words, and what to check.
            const RadioSim::Fault f = GetParam().fault;
            // A drop or disconnect that ends a read or write with 5 means the radio answered and
            // then fell silent in the middle of the data. Identification never counts as dropped.
            const bool dropped =
                want == 5 && operation != 1 &&
                (f == RadioSim::Fault::DropAfter || f == RadioSim::Fault::Disconnect);
            EXPECT_EQ(text.substr(0, text.find('\n')),
                      dropped ? g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 0) : HeadLine(want));
            EXPECT_EQ(
                text.find(g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 2)) != std::string::npos,
                dropped)
                << text;
            // A refused write never began: the radio holds what it held, and is said to.
            EXPECT_EQ(text.find("incomplete image") != std::string::npos,
                      operation == 3 && want != cmcCloneDrv::ResRefused)
                << text;
            EXPECT_EQ(text.find(g_GTex->GetLine("GI_Mess_CloneErr_NothingWritten", 0)) !=
                          std::string::npos,
                      operation == 3 && want == cmcCloneDrv::ResRefused)
                << text;
        }
        // Only a successful read may change the working image.
        if (want != 0 || operation != 2) {
            EXPECT_TRUE(std::equal(working.begin(), working.end(), caller.working.Data()));
        }
    }
};

TEST_P(ManagerFault, Identification)
{
    RadioSim sim;
    sim.config().fault = GetParam().fault;
    // Set for identification only; the read and write tests keep the simulator's own setting.
    sim.config().dropAfter = 0;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    const std::vector<uint8_t> before(caller.working.Data(), caller.working.Data() + kImage);
    ASSERT_TRUE(man.Connect(&Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    Check(GetParam().info, 1, port, before);
}

TEST_P(ManagerFault, Read)
{
    RadioSim sim;
    sim.config().fault = GetParam().fault;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    const std::vector<uint8_t> before(caller.working.Data(), caller.working.Data() + kImage);
    ASSERT_TRUE(man.Read(kReadRanges, &Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    Check(GetParam().read, 2, port, before);
    if (GetParam().read == 0) {
        // A successful read must copy the radio's memory into the working image.
        EXPECT_TRUE(std::equal(sim.eeprom().begin(), sim.eeprom().end(), caller.working.Data()));
    }
}

TEST_P(ManagerFault, Write)
{
    RadioSim sim;
    sim.config().fault = GetParam().fault;
    SimPort port(sim);
    indCloneMan man(&port);
    Prepare(man);
    const std::vector<uint8_t> before(caller.working.Data(), caller.working.Data() + kImage);
    ASSERT_TRUE(man.Write(caller.working, kWriteRanges, &Caller::Done, &caller));
    ASSERT_TRUE(RunManual([&] { return !man.IsBusy(); }));
    Check(GetParam().write, 3, port, before);
    if (GetParam().write == 0) {
        // A successful write must have put the working image on the radio from 0x100, where the
        // write range starts.
        EXPECT_TRUE(std::equal(sim.eeprom().begin() + 0x100, sim.eeprom().end(),
                               caller.working.Data() + 0x100));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFaults, ManagerFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so the hyphens in the fault name are removed.
                             std::string n = SimFile::FaultName(info.param.fault);
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
