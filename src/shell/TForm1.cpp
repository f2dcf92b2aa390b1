#include "shell/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>

#include "cells/cmcCellObj.h"
#include "common/cmcTask.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "platform/IDesktop.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "sheets/QtCellFont.h"
#include "shell/ImageLists.h"
#include "shell/WindowBounds.h"

namespace {
void IdleTask(void*, cmcTask*) {}
}  // namespace

QString TForm1::IconDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/icons");
}

TForm1::TForm1(IFormOwner* owner, QWidget* parent) : QMainWindow(parent), m_owner(owner)
{
    const QString title = plat::ToQt(g_GTex->GetLine("GI_Sys_AppTitle", 0));
    setWindowTitle(title);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(title);

    ApplyOverlayFont();

    setMinimumSize(400, 200);
    plat::Rect r{0, 0, 800, 600};
    if (g_Environ)
        r = {g_Environ->left, g_Environ->top, g_Environ->width, g_Environ->height};
    if (plat::IDesktop* d = plat::Get().desktop) {
        // The first start opens wide enough for the tree beside the wide sheets (the
        // channel tables): nine tenths of the work area, a little above its middle.
        if (g_Environ && g_Environ->firstStart) {
            const plat::Rect work = d->WorkArea();
            const int w = std::max(r.width, work.width * 9 / 10);
            const int h = std::max(r.height, work.height * 9 / 10);
            r = {work.left + (work.width - w) / 2, work.top + (work.height - h) * 3 / 10, w, h};
        }
        r = KeepOnWorkArea(r, d->WorkArea());
    }
    setGeometry(r.left, r.top, std::max(r.width, 400), std::max(r.height, 200));

    m_treeImages = BuildTreeImageList(IconDir());
    m_toolBarImages = BuildToolBarImageList(IconDir());

    m_task = new cmcTask;
    m_task->SetHandler(&IdleTask, this);
    m_task->SetInterval(-1);

    if (m_owner)
        m_owner->CreateUi(this, m_treeImages, m_toolBarImages);
}

void TForm1::ApplyOverlayFont()
{
    cmcCellObj cell;
    cell.ParseCell(g_GTex->GetLine("GI_Form_Main_BasicCell", 0), nullptr, nullptr);
    if (const cmcFont* f = cell.EffectiveFont())
        setFont(ToQFont(*f, QApplication::font()));
}

TForm1::~TForm1()
{
    cmcTask::Dispose(m_task);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Unsaved work is asked about first: a window that stays open keeps its print job.
    if (m_owner && !m_owner->CloseQuery()) {
        event->ignore();
        return;
    }
    if (m_owner)
        m_owner->OnFormClosing();
    event->accept();
}
