#pragma once
// The page "余白" of the paper editor: where the block's first sticker lies,
// the gaps between stickers, and the cut lines (the inner margins that bound
// the printable part of each sticker). The wizard shows the two halves on
// pages of their own.

#include "paper/PaperFieldPage.h"

class CPropSpace : public CPaperTargetPage<CPaperInfo> {
    Q_OBJECT
public:
    explicit CPropSpace(QWidget* parent = nullptr);

    // Top and left origin (arrows from the given lower ends to 500) and both gaps.
    static void AddOriginFields(CPaperFieldPage& page, double topLowerMm, double leftLowerMm,
                                QFormLayout* form = nullptr);
    static void ExchangeOrigin(CDataExchange& dx, CPaperInfo& block);
    // The group "切り取り線": top, left, bottom and right inner margins.
    static void AddCutLineFields(CPaperFieldPage& page);
    static void ExchangeCutLines(CDataExchange& dx, CPaperInfo& block);

protected:
    void Exchange(CDataExchange& dx, CPaperInfo& block) override;
};
