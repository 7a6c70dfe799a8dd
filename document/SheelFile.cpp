// The file form of one sticker: the .nlq head with its embedded picture, and
// the tail that both document kinds share.

#include "document/DocumentPicture.h"
#include "document/Sheel.h"

#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "platform/Archive.h"

#include <algorithm>

namespace {

// The object section is preceded by this marker; the section ignores it.
constexpr int32_t kObjectSectionMarker = 2;

} // namespace

void CSheel::Store(CArchive& ar) const
{
    const int flag = GetBackgroundFlag();
    ar << int32_t(m_nIndex) << m_strPath << m_rcPlacement << int32_t(flag);
    if (flag == 0) {
        if (m_pDib->IsValid()) {
            const DWORD headerSize = m_pDib->GetHeaderSize();
            const DWORD imageSize = m_pDib->GetImageSize();
            ar << int32_t(headerSize) << int32_t(imageSize);
            ar.Write(m_pDib->GetBitmapInfo(), headerSize);
            DocumentPicture::WriteBlock(ar, m_pDib->GetBits(), imageSize);
            StoreTail(ar);
            return;
        }
        // A picture sticker whose picture is gone: empty sizes, so that the
        // reader takes the background size that follows.
        ar << int32_t(0) << int32_t(0);
    }
    const Size size = GetImageSize();
    ar << int32_t(size.cx) << int32_t(size.cy);
    StoreTail(ar);
}

void CSheel::Load(CArchive& ar, int version)
{
    int32_t index = -1;
    QString path;
    Rect placement;
    int32_t flag = 0;
    if (version >= 1) {
        ar >> index >> path >> placement;
        if (version >= 11)
            ar >> flag;
    }
    // A damaged record's placement is kept to the range an object's may hold.
    placement = CNolObject::ClampRecordRect(placement);
    m_bBlank = flag;
    bool plain = true;
    int32_t width = 0;
    int32_t height = 0;
    if (flag == 0 && version >= 1) {
        const int32_t headerSize = ar.Get<int32_t>();
        const int32_t imageSize = ar.Get<int32_t>();
        if (headerSize > 0 && imageSize > 0) {
            DocumentPicture::Blocks blocks = DocumentPicture::ReadBlocks(ar, headerSize, imageSize);
            SetImage(std::move(blocks.bits), std::move(blocks.header));
            m_nIndex = index;
            m_strPath = path;
            m_nPrintFlag = 1;
            ResetSettings();
            SetRect(placement);
            plain = false;
        } else {
            ar >> width >> height;
        }
    } else if (version >= 1) {
        ar >> width >> height;
    }
    SerializeTail(ar, version);
    // The size of a plain or linked background is a picture's size.
    width = std::clamp(width, -CDib::kMaxSide, CDib::kMaxSide);
    height = std::clamp(height, -CDib::kMaxSide, CDib::kMaxSide);
    if (IsLinked()) {
        m_strPath = path;
        SetRect(placement);
        m_rcBackground = Rect{0, 0, width, height};
        m_nIndex = index;
    } else if (plain) {
        SetBlankBackground(width, height, m_crBack);
        SetRect(placement);
    }
}

void CSheel::StoreTail(CArchive& ar) const
{
    ar << int32_t(m_nFitMode) << int32_t(m_nPrintAlign);
    ar << int32_t(m_bUsePosition);
    ar << int32_t(m_nPrintTop) << int32_t(m_nPrintLeft) << int32_t(m_nPrintValue3) << int32_t(m_nPrintValue4);
    ar << int32_t(m_bUseSize) << m_fScaleX << m_fScaleY;
    ar << kObjectSectionMarker;
    m_pObjects->Serialize(ar, kObjectSectionMarker, 0);
    ar << int32_t(m_nLink) << uint32_t(m_crBack) << uint32_t(m_tPicture);
}

void CSheel::SerializeTail(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        StoreTail(ar);
        return;
    }
    m_nFitMode = m_nPrintAlign = 0;
    m_bUsePosition = m_bUseSize = 0;
    m_nPrintTop = m_nPrintLeft = m_nPrintValue3 = m_nPrintValue4 = 0;
    m_fScaleX = m_fScaleY = 1.0f;
    if (version >= 2)
        ar >> m_nFitMode >> m_nPrintAlign;
    if (version >= 4) {
        ar >> m_bUsePosition >> m_nPrintTop >> m_nPrintLeft >> m_nPrintValue3 >> m_nPrintValue4;
        ar >> m_bUseSize >> m_fScaleX >> m_fScaleY;
        for (int* value : {&m_nPrintTop, &m_nPrintLeft, &m_nPrintValue3, &m_nPrintValue4})
            *value = CNolObject::ClampRecordValue(*value);
    }
    if (version >= 5) {
        const int32_t marker = ar.Get<int32_t>();
        m_pObjects->Serialize(ar, marker, 0);
    }
    if (version >= 8)
        ar >> m_nLink;
    if (version >= 10)
        ar >> m_crBack;
    if (version >= 13)
        ar >> m_tPicture;
}
