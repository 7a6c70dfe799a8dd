#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(ProfileHelper, IniNameIsBesideTheProgram)
{
    TempProgramFolder folder;
    CProfileHelper helper;
    EXPECT_TRUE(helper.GetIniPath().isEmpty());
    helper.SetIniName("Nolu");
    EXPECT_EQ(helper.GetIniName(), "Nolu");
    EXPECT_EQ(helper.GetIniPath(), folder.File("Nolu.ini"));
}

TEST(ProfileHelper, ForwardsToTheStoreInForce)
{
    TempProgramFolder folder;
    EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "IsMax", 4), 4);
    EXPECT_FALSE(CProfileHelper::WriteProfileInt("Nolu", "IsMax", 1));
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    EXPECT_TRUE(CProfileHelper::WriteProfileInt("Nolu", "IsMax", 1));
    EXPECT_TRUE(CProfileHelper::WriteProfileString("Nolu", "DefaultKem", "a.kem"));
    EXPECT_EQ(CProfileHelper::GetProfileInt("NOLU", "ismax", 0), 1);
    EXPECT_EQ(CProfileHelper::GetProfileString("Nolu", "DefaultKem", ""), "a.kem");
    EXPECT_EQ(CProfileHelper::GetProfileString("Nolu", "Missing", "d"), "d");
}
