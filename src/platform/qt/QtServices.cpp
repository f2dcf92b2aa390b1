/*
 * Qt-based implementations of the platform interfaces, placed into the shared plat::Get() table by
 * the QtServices constructor and replaced by the saved earlier table in its destructor, so the
 * object must outlive every use of those services. Text passed to Qt goes through ToQt and FromQt,
 * which copy pure ASCII unchanged and otherwise convert with iconv between the current txt code
 * page and UTF-8. Settings map backslash key paths onto groups in two INI files, and only the user
 * file is ever written. Without a widget application, message boxes answer Cancel and the fatal
 * box shows nothing. UseToolkitTexts keeps one named translator on the application object.
 */
#include "platform/qt/QtServices.h"

#include <iconv.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <cerrno>
#include <vector>

#include "platform/Fatal.h"
#include "platform/IClock.h"
#include "platform/IDesktop.h"
#include "platform/IMessageBoxes.h"
#include "platform/ISettingsBackend.h"
#include "platform/ITimerHost.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"

namespace plat {

namespace {

// Converts between two encodings; false when a character cannot be represented.
bool Convert(const char* to, const char* from, const std::string& in, std::string& out)
{
    // Each call opens and closes its own iconv descriptor, so no state carries over between
    // conversions; an encoding pair iconv cannot open returns false.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string result;
    // Four output bytes per input byte plus slack covers UTF-8 growth from these code pages; if
    // the buffer still fills, iconv reports E2BIG and the loop appends what was written and
    // resumes where it stopped.
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        result.append(buf.data(), static_cast<size_t>(dst - buf.data()));
        // Any error other than a full buffer stops the conversion, and out is left unchanged.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (ok)
        out = std::move(result);
    return ok;
}

class QtTimer : public ITimer {
public:
    explicit QtTimer(std::function<void()> cb)
    {
        // PreciseTimer keeps millisecond accuracy; Qt's default coarse timers may fire several
        // percent early or late.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Copy first: the callback may destroy this timer.
            auto cb = m_cb;
            cb();
        });
        // The lambda captures this, which holds because m_timer is a member and its connection
        // ends when the object is destroyed; m_cb is read only on timeout, so filling it after
        // connecting is fine.
        m_cb = std::move(cb);
    }
    void Start(int intervalMs) override { m_timer.start(intervalMs); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }
    int Interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
    std::function<void()> m_cb;
};

class QtTimerHost : public ITimerHost {
public:
    std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout) override
    {
        // The caller owns each timer; destroying it destroys the QTimer, which stops it.
        return std::make_unique<QtTimer>(std::move(onTimeout));
    }
};

bool HaveGui()
{
    // A plain QCoreApplication, as in command-line or test runs, makes this false, so no dialog is
    // attempted.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

class QtMessageBoxes : public IMessageBoxes {
public:
    BoxResult Show(const std::string& caption, const std::string& text, BoxIcon icon,
                   BoxButtons buttons) override
    {
        // Without widgets the answer is Cancel, the same as the default case below.
        if (!HaveGui())
            return BoxResult::Cancel;
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(ToQt(caption));
        box.setText(ToQt(text));
        switch (icon) {
            case BoxIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case BoxIcon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case BoxIcon::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case BoxIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case BoxIcon::None:
                break;
        }
        switch (buttons) {
            case BoxButtons::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case BoxButtons::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case BoxButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            case BoxButtons::YesNoCancel:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                break;
        }
        // Any button not listed, including Cancel, reads as Cancel.
        switch (box.exec()) {
            case QMessageBox::Ok:
                return BoxResult::Ok;
            case QMessageBox::Yes:
                return BoxResult::Yes;
            case QMessageBox::No:
                return BoxResult::No;
            default:
                return BoxResult::Cancel;
        }
    }
};

class QtFatalBox : public IFatalBox {
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        // Headless runs have only standard error, which Fatal already wrote.
        if (!HaveGui() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        // With no parent the box can show even when no window is active.
        QMessageBox::critical(nullptr, ToQt(caption), ToQt(text));
    }
};

class QtDesktop : public IDesktop {
public:
    Rect Screen() override
    {
        // With no primary screen a fixed 1024 by 768 rectangle at the origin is returned, here and
        // in WorkArea.
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return {0, 0, 1024, 768};
        QRect r = s->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    Rect WorkArea() override
    {
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return {0, 0, 1024, 768};
        QRect r = s->availableGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    Rect WorkAreaAt(int x, int y) override
    {
        // A point outside every screen falls back to the primary screen's work area.
        QScreen* s = QGuiApplication::screenAt(QPoint(x, y));
        if (!s)
            return WorkArea();
        QRect r = s->availableGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    bool OpenUrl(const std::string& url) override
    {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
};

// Registry keys as INI groups. The program's own root "Software\Tavo\Quorvex" is the file
// itself, so "Software\Tavo\Quorvex\Global" is the group [Global].
class QtSettingsBackend : public ISettingsBackend {
public:
    // Fallbacks are turned off so each object reads only its own file.
    QtSettingsBackend(const QString& userFile, const QString& machineFile)
        : m_user(userFile, QSettings::IniFormat), m_machine(machineFile, QSettings::IniFormat)
    {
        m_user.setFallbacksEnabled(false);
        m_machine.setFallbacksEnabled(false);
    }

    bool KeyExists(Root root, const std::string& path) override
    {
        QSettings& s = Store(root);
        const QString g = Group(path);
        // An empty group is the program's root, which counts as existing when the file holds any
        // key at all.
        if (g.isEmpty())
            return !s.allKeys().isEmpty();
        s.beginGroup(g);
        const bool any = !s.allKeys().isEmpty();
        s.endGroup();
        return any;
    }
    std::optional<int32_t> ReadInt(Root root, const std::string& path,
                                   const std::string& name) override
    {
        QVariant v = Value(root, path, name);
        if (!v.isValid())
            return std::nullopt;
        bool ok = false;
        // Values are read back as text, trimmed and parsed in base 10, so " 42 " reads as 42 while
        // "0x10" or "abc" give nullopt rather than 0.
        const int n = v.toString().trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        return n;
    }
    std::optional<std::string> ReadString(Root root, const std::string& path,
                                          const std::string& name) override
    {
        QVariant v = Value(root, path, name);
        if (!v.isValid())
            return std::nullopt;
        std::string out;
        // A stored string with a character the current code page lacks reads as absent.
        if (!FromQt(v.toString(), out))
            return std::nullopt;
        return out;
    }
    bool ValueExists(Root root, const std::string& path, const std::string& name) override
    {
        return Value(root, path, name).isValid();
    }
    bool WriteInt(Root root, const std::string& path, const std::string& name,
                  int32_t value) override
    {
        // The machine file is never written: every write or delete aimed at it returns false and
        // changes nothing.
        if (root != Root::User)
            return false;
        m_user.setValue(FullName(path, name), value);
        return true;
    }
    bool WriteString(Root root, const std::string& path, const std::string& name,
                     const std::string& value) override
    {
        if (root != Root::User)
            return false;
        m_user.setValue(FullName(path, name), ToQt(value));
        return true;
    }
    bool DeleteKey(Root root, const std::string& path, const std::string& subKey) override
    {
        if (root != Root::User)
            return false;
        // Example: a path X\Y with subKey Z removes group X/Y/Z and everything under it.
        std::string full = subKey.empty() ? path : path + "\\" + subKey;
        m_user.remove(Group(full));
        return true;
    }
    // Only the user file can hold changes, so only it is synced.
    void Flush() override { m_user.sync(); }

private:
    QSettings& Store(Root r) { return r == Root::User ? m_user : m_machine; }
    static QString Group(const std::string& path)
    {
        static const std::string root = "Software\\Tavo\\Quorvex";
        std::string p = path;
        // rfind at 0 is a prefix test: a path under the program's root loses that prefix,
        // backslashes become slashes and leading slashes are dropped, so the root itself maps to
        // an empty group.
        if (p.rfind(root, 0) == 0)
            p = p.substr(root.size());
        QString g = ToQt(p);
        g.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (g.startsWith(QLatin1Char('/')))
            g.remove(0, 1);
        return g;
    }
    static QString FullName(const std::string& path, const std::string& name)
    {
        const QString g = Group(path);
        // Example: group "Global" and name "Left" give the key "Global/Left"; at the root the name
        // alone is the key.
        return g.isEmpty() ? ToQt(name) : g + QLatin1Char('/') + ToQt(name);
    }
    QVariant Value(Root root, const std::string& path, const std::string& name)
    {
        // A missing value is an invalid QVariant, which ReadInt, ReadString and ValueExists test
        // with isValid.
        return Store(root).value(FullName(path, name));
    }
    QSettings m_user;
    QSettings m_machine;
};

}  // namespace

void UseToolkitTexts(const std::string& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The translator lives as a child of the application, found again by its name.
    static constexpr const char* kName = "qvToolkitTexts";
    // Removing every translator with this name first makes repeated calls replace the earlier one
    // instead of stacking, and a call with "" or "en" only clears it.
    for (QTranslator* old : app->findChildren<QTranslator*>(QString::fromLatin1(kName))) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (locale.empty() || locale == "en")
        return;
    // Parenting to the application ties the translator's lifetime to it; if no qtbase file loads
    // for the locale it is deleted at once, leaving the English texts.
    auto* translator = new QTranslator(app);
    translator->setObjectName(QString::fromLatin1(kName));
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(locale),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

namespace {

// Both code pages hold the ASCII characters as they are, in either direction: such text
// needs no converter (opening one for every text was a large part of building a window).
bool IsAscii(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

}  // namespace

QString ToQt(const std::string& text)
{
    // ASCII bytes mean the same in Latin-1, both code pages and UTF-8, so they skip iconv.
    if (IsAscii(text.data(), text.size()))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    std::string utf8;
    if (Convert("UTF-8", txt::CodePageName(), text, utf8))
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // If conversion fails, the bytes are read as Latin-1 so the text still shows.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool FromQt(const QString& text, std::string& out)
{
    const QByteArray utf8 = text.toUtf8();
    // Testing the UTF-8 bytes for ASCII is the same as testing the characters, since every
    // non-ASCII character encodes to bytes of 0x80 or above.
    if (IsAscii(utf8.constData(), static_cast<size_t>(utf8.size()))) {
        out.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
        return true;
    }
    return Convert(txt::CodePageName(), "UTF-8",
                   std::string(utf8.constData(), static_cast<size_t>(utf8.size())), out);
}

bool ToUtf8(const std::string& text, std::string& out)
{
    // Always true: ToQt never fails, falling back to Latin-1, so bytes iconv rejects come out as
    // their Latin-1 characters.
    out = ToQt(text).toUtf8().toStdString();
    return true;
}

bool FromUtf8(const std::string& text, std::string& out)
{
    return FromQt(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), out);
}

struct QtServices::Impl {
    SteadyClock clock;
    QtTimerHost timers;
    QtMessageBoxes boxes;
    QtFatalBox fatal;
    QtDesktop desktop;
    std::unique_ptr<QtSettingsBackend> settings;
    Services previous;
};

// The settings backend is built before the table is touched, and the old table is saved whole for
// the destructor; the files entry is left as it was.
QtServices::QtServices(const QString& userConfigFile, const QString& machineConfigFile)
    : m(std::make_unique<Impl>())
{
    m->settings = std::make_unique<QtSettingsBackend>(userConfigFile, machineConfigFile);
    Services& s = Get();
    m->previous = s;
    s.clock = &m->clock;
    s.timers = &m->timers;
    s.boxes = &m->boxes;
    s.fatalBox = &m->fatal;
    s.settings = m->settings.get();
    s.desktop = &m->desktop;
}

QtServices::~QtServices()
{
    // Restoring the saved table removes the pointers into Impl before Impl is freed, and also
    // undoes any change made to the table after construction.
    Get() = m->previous;
}

QString QtServices::DefaultUserConfigFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavo/Quorvex.conf");
}

QString QtServices::DefaultMachineConfigFile()
{
    return QStringLiteral("/etc/xdg/Tavo/Quorvex.conf");
}

}  // namespace plat
