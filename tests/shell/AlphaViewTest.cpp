// The transparency bar in a real main frame: it shows what the relay hands
// it, the number follows the slider, and letting go of the slider sets the
// selected objects' transparency through the document.

#include "FrameFakes.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "shell/AlphaView.h"
#include "shell/DummyFrame2.h"
#include "shell/MainFrame.h"

#include <QLineEdit>
#include <QSlider>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {

// A document that does what the transparency message asks of it.
class TransparencyDocument : public FakeFrameDocument {
public:
    TransparencyDocument()
    {
        objects.Add(new CNolObject);
        objects.Add(new CNolObject);
        objects.Add(new CNolObject);
    }
    int OnObjectMessage(int message, const CObjectMessageParam& param) override
    {
        FakeFrameDocument::OnObjectMessage(message, param);
        if (message != 1524)
            return 0;
        for (int index : objects.Selection()) {
            if (CNolObject* object = objects.GetAt(index))
                object->m_nTransparency = param.value;
        }
        modified = true;
        return 1;
    }
    bool GetSelectedObjectTransparency(int& percent) const override
    {
        const CNolObject* object = objects.GetSelectedObject();
        if (!object)
            return false;
        percent = object->m_nTransparency;
        return true;
    }

    CObjectList objects;
    bool modified = false;
};

class AlphaViewTest : public ::testing::Test {
protected:
    AlphaViewTest()
    {
        bar = new CAlphaView;
        frame.InstallEditView(&edit);
        frame.InstallTransparencyBar(bar);
        frame.SetDocument(&document);
        frame.Router().StopIdleRefresh();
        document.calls.clear();
    }
    ~AlphaViewTest() override
    {
        frame.SetDocument(nullptr);
        edit.setParent(nullptr);
    }

    // The user lets go of the slider at this position.
    void release(int position)
    {
        bar->Slider()->setSliderDown(true);
        bar->Slider()->setValue(position);
        bar->Slider()->setSliderDown(false);
    }

    IniSettings settings;
    TransparencyDocument document;
    FakeEditView edit;
    CMainFrame frame;
    CAlphaView* bar = nullptr;
};

TEST_F(AlphaViewTest, StartsAtZeroWithTheSlidersRange)
{
    EXPECT_EQ(bar->ValueEdit()->text(), QStringLiteral("0"));
    EXPECT_TRUE(bar->ValueEdit()->isReadOnly());
    EXPECT_EQ(bar->Slider()->minimum(), 0);
    EXPECT_EQ(bar->Slider()->maximum(), 100);
    EXPECT_EQ(bar->Slider()->pageStep(), 10);
    EXPECT_EQ(bar->findChild<QSlider*>(QStringLiteral("1303")), bar->Slider());
    EXPECT_EQ(bar->findChild<QLineEdit*>(QStringLiteral("1090")), bar->ValueEdit());
}

TEST_F(AlphaViewTest, ShowsTheSelectedObjectsTransparencyOnTheSelectionMessage)
{
    document.objects.GetAt(1)->m_nTransparency = 35;
    document.objects.Select(1, 0);
    frame.Msg173SelectObject();
    EXPECT_EQ(bar->ValueEdit()->text(), QStringLiteral("35"));
    EXPECT_EQ(bar->Slider()->value(), 35);
    EXPECT_TRUE(document.calls.isEmpty());
}

TEST_F(AlphaViewTest, KeyboardMovesChangeOnlyTheNumber)
{
    document.objects.Select(0, 0);
    bar->Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->Slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->ValueEdit()->text(), QStringLiteral("11"));
    EXPECT_EQ(bar->ValueText(), QStringLiteral("11"));
    EXPECT_TRUE(document.calls.isEmpty());
    EXPECT_EQ(document.objects.GetAt(0)->m_nTransparency, 0);
    EXPECT_FALSE(document.modified);
}

TEST_F(AlphaViewTest, ReleasingTheSliderSetsTheSelectedObjectsTransparency)
{
    document.objects.SetSelection({0, 2});
    release(70);
    EXPECT_EQ(document.calls, QStringList{QStringLiteral("OnObjectMessage 1524 [] 70")});
    EXPECT_EQ(document.objects.GetAt(0)->m_nTransparency, 70);
    EXPECT_EQ(document.objects.GetAt(1)->m_nTransparency, 0);
    EXPECT_EQ(document.objects.GetAt(2)->m_nTransparency, 70);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(bar->ValueEdit()->text(), QStringLiteral("70"));
}

TEST_F(AlphaViewTest, WithoutAMainFrameNothingIsSent)
{
    CAlphaView alone;
    alone.SetRelay(nullptr);
    alone.Slider()->setSliderDown(true);
    alone.Slider()->setValue(40);
    alone.Slider()->setSliderDown(false);
    EXPECT_EQ(alone.ValueText(), QStringLiteral("40"));
    EXPECT_TRUE(document.calls.isEmpty());
}

TEST_F(AlphaViewTest, BarSnapsBackToItsHeightAndTheSliderTakesTheWidth)
{
    frame.setGeometry(0, 0, 1000, 800);
    frame.show();
    QSplitter* rows = frame.RightFrame()->Splitter();
    QList<int> sizes = rows->sizes();
    const int listBefore = sizes[1];
    sizes[1] -= 30;
    sizes[2] += 30;
    rows->setSizes(sizes);
    EXPECT_EQ(rows->sizes()[2], CDummyFrame2::transparencyHeightPx);
    EXPECT_EQ(rows->sizes()[1], listBefore);
    EXPECT_EQ(bar->Slider()->width(), bar->width() - 100);
    EXPECT_EQ(bar->Slider()->height(), 20);
}

}  // namespace
