// The sheet preview's popup menus and their commands: per-sticker print
// flags, background copy and paste, deleting and unlinking stickers, and the
// copies, moves, swaps and links that a drag between two stickers offers.

#include "shell/NoluPreView.h"

#include "common/PopupMenu.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"
#include "paper/PolyPaper.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreViewDocument.h"
#include "shell/StatusMessage.h"

#include <QMenu>

namespace {

enum PreviewCommand : int {
    cmdOpenImage = 32783,
    cmdDelete = 32792,
    cmdNoPrint = 32784,
    cmdNoPrintFrom = 32785,
    cmdNoPrintBefore = 32963,
    cmdPrint = 32786,
    cmdPrintFrom = 32787,
    cmdPictureInfo = ID_STICKER_PICTURE_INFO,
    cmdPrintImage = ID_STICKER_ZOOM_VIEW,
    cmdPrintDetail = 32828,
    cmdCopyBackground = 32831,
    cmdPasteBackground = 32833,
    cmdPasteObjects = 32867,
    cmdUnlink = 32896,
    cmdCopy = 32800,
    cmdMove = 32801,
    cmdSwap = 32802,
    cmdLinkCopy = 32897,
    // "他のシールにコピー": no part of the program carries it out; the entry stays greyed.
    cmdCopyToOthers = 32964,
};

struct MenuEntry {
    int id;               // 0 a separator, -1 opens a submenu, -2 closes it
    const char16_t* text;
};

constexpr MenuEntry stickerMenu[] = {
    {cmdOpenImage, u"画像ファイルを背景とする(&A)"},
    {ID_FILE_NEW, u"無地背景を新規に作成(&N)"},
    {0, nullptr},
    {cmdPrintImage, u"印刷イメージ拡大表示(&U)"},
    {cmdPrintDetail, u"印刷位置・サイズ詳細設定(&L)"},
    {cmdPictureInfo, u"画像情報(&F)"},
    {0, nullptr},
    {cmdNoPrint, u"このシールを印刷しない(&E)"},
    {cmdNoPrintFrom, u"このシール以降を印刷しない(&I)"},
    {cmdNoPrintBefore, u"このシール以前を印刷しない(&U)"},
    {cmdPrint, u"このシールを印刷(&R)"},
    {cmdPrintFrom, u"このシール以降印刷する(&M)"},
    {0, nullptr},
    {cmdCopyBackground, u"背景をコピー(&C)"},
    {cmdPasteBackground, u"背景に貼り付け(&V)"},
    {cmdPasteObjects, u"オブジェクトの貼り付け(&O)"},
    {cmdCopyToOthers, u"他のシールにコピー(&C)..."},
    {cmdUnlink, u"リンク解除(&U)"},
    {cmdDelete, u"削除(&D)"},
    {0, nullptr},
    {-1, u"背景画像エフェクト(&E)"},
    {ID_EFFECT_ROTATE, u"回転(&R)..."},
    {ID_EFFECT_BLUR, u"ぼかす(&B)"},
    {-2, nullptr},
    {ID_BACKGROUND_EXPAND, u"背景の拡大(&E)"},
    {ID_BACKGROUND_REPLACE, u"背景画像の入れ替え(&C)"},
    {0, nullptr},
    {ID_INDEX_PRINT, u"インデックス印刷(&M) \tCtrl+M"},
    {ID_SAVE_DESIGN_BMP, u"ラベルデザインを画像ファイル(BMP)で保存...(&S)"},
};

constexpr MenuEntry paperMenu[] = {
    {ID_PAPER_ROTATE, u"用紙変換(&T)"},
    {0, nullptr},
    {ID_ROTATE_LEFT, u"左に回転させる(&L)"},
    {ID_ROTATE_RIGHT, u"右に回転させる(&R)"},
    {ID_ROTATE_UPSIDE_DOWN, u"上下を逆にする(&U)"},
};

constexpr MenuEntry dragMenu[] = {
    {cmdCopy, u"コピー(&C)"},
    {cmdMove, u"移動(&M)"},
    {cmdSwap, u"入れ替え(&S)"},
    {cmdLinkCopy, u"リンクコピー(&L)"},
};

template <size_t N>
std::unique_ptr<QMenu> buildMenu(const MenuEntry (&entries)[N])
{
    auto menu = std::make_unique<QMenu>();
    QMenu* into = menu.get();
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0) {
            into->addSeparator();
        } else if (entry.id == -1) {
            into = into->addMenu(QString::fromUtf16(entry.text));
        } else if (entry.id == -2) {
            into = menu.get();
        } else {
            into->addAction(QString::fromUtf16(entry.text))->setData(entry.id);
        }
    }
    return menu;
}

}  // namespace

std::unique_ptr<QMenu> CNoluPreView::CreateMenu(int menuId)
{
    if (menuId == kStickerMenu)
        return buildMenu(stickerMenu);
    if (menuId == kDragMenu)
        return buildMenu(dragMenu);
    if (menuId == kPaperMenu)
        return buildMenu(paperMenu);
    return nullptr;
}

void CNoluPreView::trackMenu(int menuId, Point client)
{
    std::unique_ptr<QMenu> menu = CreateMenu(menuId);
    if (!menu)
        return;
    // The entries' prompts go to the status bar as they are highlighted.
    const auto prompt = [](QAction* action) { ShowStatusMessage(MenuCommandOf(action)); };
    connect(menu.get(), &QMenu::hovered, menu.get(), prompt);
    for (QAction* action : menu->actions()) {
        if (action->menu())
            connect(action->menu(), &QMenu::hovered, menu.get(), prompt);
    }
    // Entries that nothing carries out are greyed, and the document's
    // states (checks, the paper set) show as they do in the main menu.
    if (CMainFrame* frame = CMainFrame::MainFrame())
        frame->Router().RefreshPopupMenu(*menu, Handles);
    const int command = TrackPopupMenu(viewport(), *menu, client.x, client.y, false);
    if (command == 0)
        return;
    // The document's own commands on the current sticker take the main route.
    if (!OnCommand(command)) {
        if (CMainFrame* frame = CMainFrame::MainFrame())
            frame->ExecuteCommand(command);
    }
}

CPaperInfo* CNoluPreView::currentBlock()
{
    CPolyPaper* paper = m_doc->GetOrientedPaper();
    return paper ? paper->GetBlockOfSticker(m_doc->GetCurrentIndex()) : nullptr;
}

bool CNoluPreView::OnCommand(int id)
{
    if (!m_doc)
        return false;
    CSheelArray& stickers = m_doc->Stickers();
    const int count = stickers.GetSize();
    switch (id) {
    case cmdOpenImage:
        if (!stickers.IsValidIndex(m_nContext))
            return true;
        m_doc->SelectSticker(m_nContext, 0);
        m_doc->OnFileOpenImage();
        return true;
    case cmdDelete:
        deleteSticker(m_nContext);
        return true;
    case cmdNoPrint:
        setPrintFlags(m_nContext, m_nContext, 0);
        return true;
    case cmdNoPrintFrom:
        setPrintFlags(m_nContext, count - 1, 0);
        return true;
    case cmdNoPrintBefore:
        setPrintFlags(0, m_nContext - 1, 0);
        return true;
    case cmdPrint:
        setPrintFlags(m_nContext, m_nContext, 1);
        return true;
    case cmdPrintFrom:
        setPrintFlags(m_nContext, count - 1, 1);
        return true;
    case cmdPictureInfo:
        stickers.ShowImageInfo(m_nReleased, currentBlock());
        return true;
    case cmdPrintImage:
        if (stickers.IsValidIndex(m_nContext))
            stickers.ShowPrintImage(m_nContext, m_doc->GetOrientedPaper());
        return true;
    case cmdPrintDetail:
        runPrintDetail(m_nContext);
        return true;
    case cmdCopyBackground:
        copyBackground(m_nContext);
        return true;
    case cmdPasteBackground:
        PasteBackground(m_nContext);
        return true;
    case cmdPasteObjects:
        if (!stickers.IsValidIndex(m_nContext))
            return true;
        m_doc->SelectSticker(m_nContext, 0);
        m_doc->PasteObjects();
        m_doc->RedrawPreview(1);
        m_doc->RedrawEditView(1);
        return true;
    case cmdUnlink:
        unlinkSticker(m_nContext);
        return true;
    case cmdCopy:
        CopySticker(m_nPressed, m_nReleased, true);
        m_doc->RedrawEditView(1);
        return true;
    case cmdMove:
        CopySticker(m_nPressed, m_nReleased, false);
        return true;
    case cmdSwap:
        swapStickers(m_nPressed, m_nReleased);
        return true;
    case cmdLinkCopy:
        linkCopy(m_nPressed, m_nReleased);
        return true;
    default:
        return false;
    }
}

bool CNoluPreView::Handles(int id)
{
    switch (id) {
    case cmdOpenImage: case cmdDelete: case cmdNoPrint: case cmdNoPrintFrom: case cmdNoPrintBefore:
    case cmdPrint: case cmdPrintFrom: case cmdPictureInfo: case cmdPrintImage: case cmdPrintDetail:
    case cmdCopyBackground: case cmdPasteBackground: case cmdPasteObjects: case cmdUnlink:
    case cmdCopy: case cmdMove: case cmdSwap: case cmdLinkCopy:
        return true;
    default:
        return false;
    }
}

void CNoluPreView::setPrintFlags(int first, int last, int flag)
{
    CSheelArray& stickers = m_doc->Stickers();
    if (!stickers.IsValidIndex(m_nContext))
        return;
    // Which stickers print is part of the document: the change is undone in
    // one step and saved. Stickers that already print as asked are left out.
    std::vector<int> changing;
    for (int i = std::max(first, 0); i <= last && i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        if (sticker && sticker->GetPrintFlag() != flag)
            changing.push_back(i);
    }
    if (changing.empty())
        return;
    m_doc->SaveUndoStickerList(changing);
    for (int i : changing)
        stickers.GetAt(i)->SetPrintFlag(flag);
    m_doc->SetModifiedFlag(true);
    m_doc->RedrawPreview(1);
}

void CNoluPreView::deleteSticker(int index)
{
    CSheelArray& stickers = m_doc->Stickers();
    if (!stickers.IsValidIndex(index))
        return;
    m_doc->SaveUndoSticker(index);
    stickers.ResetAt(index);
    m_doc->SelectSticker(0, 1);
    m_doc->SetModifiedFlag(true);
    m_doc->RedrawPreview(1);
    m_doc->RedrawEditView(1);
}

void CNoluPreView::unlinkSticker(int index)
{
    CSheelArray& stickers = m_doc->Stickers();
    const CSheel* sticker = stickers.GetAt(index);
    if (!sticker || !sticker->IsLinked())
        return;
    m_doc->SaveUndoSticker(index);
    stickers.Unlink(index);
    m_doc->SetModifiedFlag(true);
    m_doc->RedrawPreview(1);
    m_doc->RedrawEditView(1);
}

void CNoluPreView::copyBackground(int index)
{
    // What the sticker shows: a link copy's picture is its source's.
    const CSheel* own = m_doc->Stickers().GetAt(index);
    const CSheel* shown = m_doc->Stickers().GetEffective(index);
    if (own && shown && shown->HasImage())
        shown->GetImage()->CopyToClipboard(own->GetRect());
}

bool CNoluPreView::CopySticker(int a, int b, bool copy)
{
    if (!m_doc)
        return false;
    CSheelArray& stickers = m_doc->Stickers();
    if (a == b || !stickers.GetAt(a) || !stickers.GetAt(b))
        return false;
    m_doc->SaveUndoStickerList({a, b});
    auto* duplicate = new CSheel;
    duplicate->CopyWithImage(stickers.GetAt(a));
    duplicate->SetIndex(b);
    stickers.SetAt(b, duplicate);
    if (!copy) {
        auto* blank = new CSheel;
        blank->Reset();
        stickers.SetAt(a, blank);
        m_doc->SelectSticker(b, 0);
        m_doc->UpdateCanvasSize();
    }
    m_doc->RedrawPreview(1);
    m_doc->SetModifiedFlag(true);
    return true;
}

void CNoluPreView::swapStickers(int a, int b)
{
    CSheelArray& stickers = m_doc->Stickers();
    CSheel* first = stickers.GetAt(a);
    CSheel* second = stickers.GetAt(b);
    if (a == b || !first || !second)
        return;
    // The step holds both stickers and every link copy whose source moves.
    std::vector<int> changing{a, b};
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        if (sticker && i != a && i != b && (sticker->GetLink() == a || sticker->GetLink() == b))
            changing.push_back(i);
    }
    m_doc->SaveUndoStickerList(changing);
    stickers.SetAt(a, second, false);
    stickers.SetAt(b, first, false);
    // Links follow the content they showed, so none ends up pointing at itself.
    for (int i = 0; i < stickers.GetSize(); ++i) {
        CSheel* sticker = stickers.GetAt(i);
        if (!sticker)
            continue;
        if (sticker->GetLink() == a)
            sticker->SetLink(b);
        else if (sticker->GetLink() == b)
            sticker->SetLink(a);
    }
    m_doc->SelectSticker(b, 0);
    m_doc->SetModifiedFlag(true);
    m_doc->RedrawPreview(1);
    m_doc->RedrawEditView(1);
}

void CNoluPreView::linkCopy(int source, int target)
{
    CSheelArray& stickers = m_doc->Stickers();
    if (source == target || !stickers.GetAt(source) || !stickers.GetAt(target))
        return;
    m_doc->SaveUndoSticker(target);
    stickers.MakeLinkCopy(source, target);
    m_doc->SetModifiedFlag(true);
    m_doc->RedrawPreview(1);
    m_doc->RedrawEditView(1);
}
