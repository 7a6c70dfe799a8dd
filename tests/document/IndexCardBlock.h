#pragma once
// The CD-case index card of the index tests: a 121 x 120 mm block with 2 mm
// inner margins and 12 ruled lines, 8 mm apart and 100 mm long, the first
// 15 mm down and 10 mm in.

#include "paper/PaperInfo.h"

constexpr float kIndexCardWidthMm = 121;
constexpr float kIndexCardHeightMm = 120;

// The margins and ruled lines of the card given to a block of any size.
inline void GiveIndexCardLines(CPaperInfo& block)
{
    block.m_fCutTop = block.m_fCutLeft = block.m_fCutRight = block.m_fCutBottom = 2;
    block.m_fLineCount = 12;
    block.m_fLineTop = 15;
    block.m_fLineLeft = 10;
    block.m_fLineLength = 100;
    block.m_fLineSpacing = 8;
}

inline CPaperInfo IndexCardBlock()
{
    CPaperInfo block;
    block.m_fWidth = kIndexCardWidthMm;
    block.m_fHeight = kIndexCardHeightMm;
    GiveIndexCardLines(block);
    return block;
}
