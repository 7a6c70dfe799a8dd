#pragma once
// The one document of the program: the known papers, the current paper, the
// stickers laid out on it and the editing state that views and commands
// share. Its implementation is split by concern: NoluDoc.cpp (construction,
// new document, views and redraws), NoluDocFiles.cpp (open, save, the file
// body), NoluDocRecent.cpp (recent-file lists), NoluDocPaper.cpp (current
// sticker and paper).
//
// The windows around it are reached through CDocumentFrame and the views it
// holds (CDocumentView, DocumentHost.h); questions go through UserPrompt.

#include "document/DocumentHost.h"
#include "document/SheelArray.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CArchive;
class CNolObject;
struct CGridInfo;
class CFontMetricCache;
struct CMultiLineData;
class CPaperInfo;
class CPaperSet;
class CPluginList;
class CPolyPaper;
class CSheel;
class QLibrary;

class CNoluDoc {
public:
    // One-shot codes that one step leaves for the next; the reader clears them.
    enum PendingOperation {
        pendingNone = 0,
        pendingEmptyPath = 1,
        pendingPictureOpenFailed = 2,
        pendingPaperFileRead = 3,
        pendingObjectInserted = 4,
        pendingSkipPaperSave = 5,
        pendingCanvasExpanded = 6,
        pendingSkipSavePrompt = 7,
    };

    // The entry the thumbnail cache calls to store a picture as JPEG.
    using SaveJpegFunction = int (*)(const char* bmpPath, const char* jpegPath, int quality, int reserved);

    CNoluDoc();
    virtual ~CNoluDoc();
    CNoluDoc(const CNoluDoc&) = delete;
    CNoluDoc& operator=(const CNoluDoc&) = delete;

    // The document of the running program (the last one constructed), or null.
    static CNoluDoc* GetActiveDoc();
    // The application's plug-in list, which the first new document fills.
    static void SetPluginList(CPluginList* plugins);

    // ---- lifecycle ----
    BOOL OnNewDocument();
    void DeleteContents();
    // A document, a picture for the current sticker, or a paper file.
    BOOL OnOpenDocument(const QString& path);
    // Writes the file under the save tag; FALSE, and the old file kept, when
    // the tag is empty or any part of the save failed.
    BOOL OnSaveDocument(const QString& path);
    // The file body (loading or storing). Raises CArchiveException on a
    // damaged file; returns FALSE when the file was refused before its body.
    BOOL Serialize(CArchive& ar);
    BOOL SerializeHeader(CArchive& ar, QString& product, QString& kind, int& version);
    // The file starts with the tag of a label document.
    static BOOL IsDocumentFile(const QString& path);
    void SetPathName(const QString& path, bool addToRecent);
    const QString& GetPathName() const { return m_strPathName; }
    // The file name without folder and extension; "無題" without a path.
    QString GetTitle() const;
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // FALSE when the save question was answered Cancel.
    BOOL CanCloseFrame();
    // Deletes the undo files (the closing of the document).
    void OnCloseDocument();

    // ---- command map (the frame routes these to the document) ----
    enum Command {
        cmdFileOpenDocument = 32771,
        cmdFileSaveAs = 32772,
        cmdFileSave = 32841,
        cmdSwallowed1 = 32797,  // taken here so they travel no further
        cmdSwallowed2 = 32851,
        cmdRecentFirst = 15000,
        cmdRecentLast = 15115,
    };
    static bool HandlesCommand(int id);
    void ExecuteCommand(int id);
    // The recent-file submenus are rebuilt when their state is asked.
    void OnUpdateRecentDocuments();
    void OnUpdateRecentPictures();

    // ---- commands ----
    void OnFileOpenDocument();
    void OnFileSaveAs();
    void OnFileSave();
    // The button pressed (IDYES, IDNO, IDCANCEL) or -1 when nothing was asked.
    // IDCANCEL also when the save dialog was cancelled or the save failed, so
    // that no caller throws away unsaved work.
    int PromptSaveModified();
    int OpenOrSavePaperFile(const QString& path, const QString& mode);
    // A new sticker holding the picture of the file, or null.
    CSheel* LoadStickerFromFile(const QString& path);
    void SetDocNol(CSheel* sticker, int i);
    BOOL SetDocNolFromFile(const QString& path, int i);
    void SetSaveTag(const QString& tag) { m_strSaveTag = tag; }
    const QString& GetSaveTag() const { return m_strSaveTag; }

    // ---- recent files ----
    // Opens the entry of command 15000..15115; a file that does not open is
    // dropped from its list.
    BOOL OnOpenRecentFile(int command);
    void AddToRecentList(const QString& path, const QString& key);
    static void LoadRecentList(QStringList& list, const QString& key);
    static int FindInList(const QString& path, const QStringList& list);

    // ---- views ----
    void AddView(CDocumentView* view);
    void RemoveView(CDocumentView* view);
    CDocumentView* GetViewByKind(int kind) const;
    CDocumentView* GetEditView() const { return GetViewByKind(CDocumentView::editView); }
    CDocumentView* GetPreView() const { return GetViewByKind(CDocumentView::preView); }
    CDocumentView* GetObjectView() const { return GetViewByKind(CDocumentView::objectView); }
    void RedrawEditView(int full);
    void RedrawPreview(int full);
    void RedrawAll(int unused = 1);

    // ---- current sticker and paper ----
    // own: the sticker itself; else the source of a link copy.
    CSheel* GetCurrentSticker(bool own = true) const;
    CSheel* GetSticker(int i) const { return m_dNol.GetAt(i); }
    static int GetFirstSticker() { return 0; }
    int GetCurrentIndex() const { return m_nCurrent; }
    // The sticker that holds what the current one shows: the source of a link copy.
    int GetEffectiveIndex() const;
    int SelectSticker(int i, int refreshOnly = 0);
    void UpdateCanvasSize();
    CPolyPaper* GetCurrentPaper() const { return m_pCurrentPaper; }
    void SetCurrentPaper(CPolyPaper* paper) { m_pCurrentPaper = paper; }
    CPaperInfo* GetCurrentBlock() const;
    // The paper and block as shown and printed: a turned copy while the paper is turned.
    CPolyPaper* GetOrientedPaper();
    CPaperInfo* GetOrientedBlock();
    void SyncStickerCount(int n);
    void ApplyCurrentPaper();
    void ValidateCurrentSticker();
    BOOL IsPaperSetReady(bool allowEmpty) const;
    static BOOL IsNonEmptyRect(int l, int t, int r, int b) { return (l == r || t == b) ? 0 : 1; }
    // Printable width and height of the oriented block, millimetres.
    void UpdatePrintableSize();
    void SetPaperRotated(bool rotated, int mode);
    bool IsPaperRotated() const { return m_bPaperRotated != 0; }
    int GetRotationMode() const { return m_nRotationMode; }

    CPaperSet& GetPaperSet() { return *m_pPaperSet; }
    // Merges the papers of a paper file into the set; the number taken over.
    int MergePaperFile(const QString& path);
    // The JPEG entry, null when the library is missing.
    SaveJpegFunction GetSaveJpeg() const { return m_pSaveJpeg; }
    double GetEditZoom() const;
    CFontMetricCache* GetFontMetricCache() const { return m_pFontMetrics.get(); }
    // The placeholders read the CSV binding of the document that is active.
    void PublishCsvData() const;

    // ==== Object commands ====================================================
    // Object type codes of AddNewObject and of the edit mode.
    enum ObjectType { objectText = 2, objectImage = 3, objectShape = 4, objectLine = 6, objectRichText = 8 };
    // The parameter of a relayed object message: the index list of 177 and
    // 178, the transparency of 1524, the view point of 179 and 32965.
    struct ObjectMessageParam {
        std::vector<int> indices;
        int value = 0;
        bool hasPoint = false;
        Point point;
    };
    // The type tag of an object type code; empty for other codes.
    static QString TypeTagOf(int type);
    // Inserts an object into the current sticker (the document takes a
    // ready-made object, also when it refuses it). TRUE when one was inserted.
    BOOL AddNewObject(int type, const Rect* rect, CNolObject* object);
    // -1 without a current sticker, else 1.
    int OnObjectMessage(int message, const ObjectMessageParam& param);
    void CopyObjectsToClip(const std::vector<int>& indices);
    // point: picture pixels, or null to keep the objects' own positions.
    void PasteObjects(const Point* point);
    // Null: the selection of the current sticker.
    void DeleteObjects(const std::vector<int>* indices);
    void MoveObjectInZOrder(int index, int target);
    void SetObjectPosition(const std::vector<int>& indices);
    void CopyObjectPosition(const CNolObject* object);
    void ApplyObjectPosition(const std::vector<int>& indices);
    void LockObjects(const std::vector<int>& indices);
    void UnlockObjects(const std::vector<int>& indices);
    // side 0 left, 1 top, 2 right, 3 bottom.
    BOOL AlignSelected(int side, bool toSticker);
    void CenterSelected(bool horizontal, bool vertical, bool toSticker);
    void CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool toSticker);
    void InsertFrame();
    void CopyObjectsToAllStickers();
    // The transparency of the current sticker's selected object.
    bool GetSelectedObjectTransparency(int& percent) const;
    // The menu commands of the objects (insertion, frames, alignment).
    static bool HandlesObjectCommand(int id);
    void ExecuteObjectCommand(int id);
    bool UpdateObjectCommandState(int id, bool& enabled, bool& checked) const;

    // ==== Undo and redo (NoluDocUndo.cpp) ======================================
    // The undo steps the commands write before they change stickers. Each
    // saving call writes one step of the pending type (m_nUndoType, then back
    // to 0) for the stickers it names; nothing while m_nUndoStep is negative
    // or the setting Nolu/IsSupportUndo is 0.
    virtual void SaveUndoCurrent();
    // The stickers first .. end - 1.
    virtual void SaveUndoRange(int first, int end);
    // 0 snapshot, 1 positions, 2 marker, 3 properties.
    virtual void SetUndoType(int type);
    // Removes the newest step (the operation that saved it changed nothing).
    virtual void DiscardUndoStep();
    // In list order; indexes that name no sticker are skipped.
    void SaveUndoStickers(const std::vector<int>& indexes);
    void SaveUndoSticker(int i);
    // One step of the pending type for stickers the array points at (it does not own them).
    void WriteUndoStep(const CSheelArray& stickers);
    // FALSE for a negative number; a step without a file changes nothing.
    BOOL RestoreUndoStep(int step);
    int CountUndoFiles() const;
    // Deletes every step file; the counter goes back to 0.
    void DeleteUndoFiles();
    void OnEditUndo();
    void OnEditRedo();
    void OnToggleUndo();
    bool OnUpdateEditUndo() const;
    bool OnUpdateEditRedo() const;
    bool OnUpdateToggleUndo() const;
    static bool HandlesUndoCommand(int id);
    void ExecuteUndoCommand(int id);
    bool UpdateUndoCommandState(int id, bool& enabled, bool& checked) const;

    // ==== Sticker, background and paper commands =============================
    // 0 skips the new-background dialog once (the object paste sets it).
    int m_bShowNewBackgroundDialog = 1;
    void OnNewPlainBackground();
    void OnFileOpenImage();
    void OpenImagesIntoStickers(int start);
    void OnPasteBackground();
    void OnCopyBackground();
    void OnExpandBackground();
    void OnRotateBackground();
    void OnBlurBackground();
    void OnReplaceBackground();
    void OnBackgroundColor();
    void OnCopyToAllStickers();
    void OnClearAllStickers();
    void OnPrintAllToFull();
    void OnPrintDetail();
    void OnRotatePaper();
    void SetRotationModeCommand(int mode);
    void ClampNegativeMargins();
    void OnSettings();
    void OnPaperEditor();
    void OnRefresh();
    void OnCsvMerge();
    void OnNewLabel();
    void OnExportImage();
    void OnShowPrintImage();
    void OnShowImageInfo();
    void SetPrintAreaToObject(int objectIndex);
    static bool HandlesStickerCommand(int id);
    void ExecuteStickerCommand(int id);
    bool UpdateStickerCommandState(int id, bool& enabled, bool& checked);

    // ==== Index printing (NoluDocIndexPrint.cpp) ===============================
    // 32877: the multi-line creator for the current sticker; after OK every
    // non-empty line becomes a text on its ruled line, in one undo step.
    void OnIndexPrint();
    // 32878: the print settings edited without printing.
    void OnPrintSettings();
    static bool HandlesIndexCommand(int id);
    void ExecuteIndexCommand(int id);

    // ==== Zoom, grid and display ==============================================
    // View 0 the editing view, any other the sheet preview.
    double GetZoom(int view) const;
    // direction 0 in, else out; the editing index stays within 25 % (-3) and
    // 475 % (15), the preview's within 1..15.
    void StepZoom(int direction, int view);
    void SetEditZoomIndex(int index);
    void ZoomIn();
    void ZoomOut();
    void SetGridStep(int stepMm);
    // Mode 1 pixels per millimetre, else millimetres per pixel; 0 without a sticker or block.
    double GetPixelsPerMillimeter(int mode);
    void ViewToMillimeters(int x, int y, double& xMm, double& yMm);
    int GetGridMetrics(CGridInfo& record);
    static bool HandlesZoomCommand(int id);
    void ExecuteZoomCommand(int id);
    bool UpdateZoomCommandState(int id, bool& enabled, bool& checked) const;

    // ---- shared editing state (read and written by views and commands) ----
    int m_bAskToSave = 1;
    int m_nPendingOperation = pendingNone;
    int m_nUndoType = 0;
    int m_nNewWidth = 400;
    int m_nNewHeight = 400;
    COLORREF m_crNew = 0xFFFFFF;
    COLORREF m_crLastText = 0xFF0000;
    int m_bPrintToFull = 0;
    int m_nCopyX = 0;
    int m_nCopyY = 0;
    double m_dPrintableWidth = 0.0;
    double m_dPrintableHeight = 0.0;
    CSheelArray m_dNol;
    int m_nEditMode = 2;
    int m_nPreviewZoom = 1;
    int m_nEditZoom = -4;
    int m_nDragPoints[12] = {};
    int m_bPreviewFullRedraw = 1;
    int m_bEditFullRedraw = 0;
    int m_bObjectFullRedraw = 0;
    QString m_strPictureFilter;
    int m_bKeepPaper = 0;
    int m_bFirstOpenPending = 1;
    int m_nGridStep = 5;
    int m_nUndoStep = 0;
    // An undo step that could not be written has been reported.
    bool m_bUndoFailureReported = false;
    int m_nCanvasWidth = 1;
    int m_nCanvasHeight = 1;
    int m_bMultiLoad = 0;
    int m_bBusy = 0;
    int m_bSuspendPreviewRedraw = 0;
    int m_bIgnoreNextRelease = 0;
    int m_bDrawAllFrames = 1;
    int m_bDrawCentre = 0;

    // ---- paper update (NoluDocPaperUpdate.cpp) ----
    static bool HandlesPaperUpdateCommand(int id);
    void ExecutePaperUpdateCommand(int id);
    // Asks for a newer paper-information file and merges it.
    void OnPaperDataUpdate();
    // Downloads the maker's newest set into default.ke2, merges it and deletes it.
    void OnPaperAutoUpdate();
    // Merges the file, offers the user's own papers once as a difference file,
    // then saves the paper set and refills the browser. False (nothing changed,
    // nothing saved) when the file could not be read.
    bool MergePaperUpdateFile(const QString& path);

private:
    void loadSaveJpegLibrary();
    void readSettings();
    void writeSettings() const;
    void loadImagePlugins();
    bool readPaperSetAtStart();
    bool findTemplate(bool defaultPaperOpened);
    void offerWaitingPaperSet();
    // The save dialog loop; IDCANCEL when cancelled or the save failed.
    int runSaveAsDialog(const QString& proposedName, const QString& nolQuestion, bool alwaysAsk);
    // Saves under the tag the path's extension chooses.
    BOOL saveUnderExtension(const QString& path);
    BOOL saveWithTag(const QString& path, const QString& tag);
    BOOL openDocumentFile(const QString& path);
    void loadDocumentBody(CArchive& ar, const QString& kind, int version);
    void loadPaperSet(CArchive& ar, int version);
    void deleteUndoFiles();
    void refreshObjectView();
    void placeIndexTexts(CSheel& sticker, int rotation, const CPaperInfo& block, const CMultiLineData& data);
    void reportFailure(const QString& text) const;

    QString m_strSaveTag;
    QString m_strPathName;
    bool m_bModified = false;
    int m_nCurrent = 0;
    int m_bPaperRotated = 0;
    int m_nRotationMode = 0;
    std::unique_ptr<CPaperSet> m_pPaperSet;
    std::unique_ptr<CPolyPaper> m_pPlaceholderPaper;
    CPolyPaper* m_pCurrentPaper = nullptr;
    // The turned copy of the current paper and what it was made from.
    std::unique_ptr<CPolyPaper> m_pRotatedPaper;
    const CPolyPaper* m_pRotatedFrom = nullptr;
    int m_nRotatedMode = -1;
    std::unique_ptr<QLibrary> m_pJpegLibrary;
    SaveJpegFunction m_pSaveJpeg = nullptr;
    std::vector<CDocumentView*> m_views;
    std::unique_ptr<CFontMetricCache> m_pFontMetrics;
};
