#include "objects/TextAttr.h"

void CTextAttr::Reset()
{
    m_fill.m_color = 0;
    m_fill.m_bEnabled = 1;
    m_shadow.m_color = 0xFF0000;
    m_shadow.m_nWidth = 3;
    m_shadow.m_nAngle = 315;
    m_shadow.m_bEnabled = 0;
    m_shadow.m_nBlur = 0;
    m_shadow.m_nTransparency = 0;
    m_outline.m_color = 0xFF;
    m_outline.m_nWidth = 3;
    m_outline.m_bEnabled = 0;
    m_frame.m_color = 0xFF00;
    m_frame.m_nWidth = 10;
    m_frame.m_bEnabled = 0;
    m_background.m_color = 0xFFFF00;
    m_background.m_bEnabled = 0;
    m_nCharExtra = 0;
    m_nLineExtra = 0;
    m_ptCircleCenter = {};
    m_bCircleText = 0;
    m_nCurveDirection = 0;
    m_nTextLocation = 0;
    m_bKeepAspect = 1;
    m_bMirror = 0;
    m_bExpandPlaceholders = 1;
}
