#include "calculators/sale/TFrameCV.h"
#include "core/NumberEdit.h"
#include "support/TestSupport.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

TEST(SaleFrameTest, SellerAndBaseCoupling)
{
    TFrameCV f;
    // As designed: private seller, base on the rendita, nothing else chosen.
    EXPECT_EQ(f.cbVend->currentText(), "Persona fisica");
    EXPECT_EQ(f.cbBase->currentIndex(), 1);
    EXPECT_EQ(f.cbBase->currentData().toInt(), 2);
    EXPECT_EQ(f.cbTipo->currentIndex(), -1);
    EXPECT_EQ(f.dxImp->caption(), "Rendita catastale (non rivalutata)");
    EXPECT_TRUE(f.dxBase->isEnabled() && f.dxCat->isEnabled());

    f.cbCat->setCurrentIndex(2);
    f.cbVend->setCurrentIndex(3);
    EXPECT_EQ(f.cbBase->currentText(), "Prezzo o valore dell'immobile");
    EXPECT_EQ(f.dxImp->caption(), "Prezzo o valore dell'immobile");
    EXPECT_FALSE(f.dxBase->isEnabled());
    EXPECT_FALSE(f.cbBase->isEnabled());
    EXPECT_FALSE(f.dxBase->label()->isEnabled());
    EXPECT_FALSE(f.dxCat->isEnabled());
    EXPECT_EQ(f.cbCat->currentIndex(), -1);

    f.cbVend->setCurrentIndex(1); // base already on the price: stays so
    EXPECT_EQ(f.cbBase->currentIndex(), 2);
    EXPECT_FALSE(f.dxBase->isEnabled());

    f.cbVend->setCurrentIndex(0);
    EXPECT_EQ(f.cbBase->currentText(), "Rendita catastale non rivalutata");
    EXPECT_EQ(f.dxImp->caption(), "Rendita catastale (non rivalutata)");
    EXPECT_TRUE(f.dxBase->isEnabled() && f.dxCat->isEnabled());

    f.cbCat->setCurrentIndex(4);
    f.cbBase->setCurrentIndex(0);
    EXPECT_EQ(f.dxImp->caption(), "Valore catastale");
    EXPECT_EQ(f.cbCat->currentIndex(), -1);
    EXPECT_FALSE(f.dxCat->isEnabled());
    f.cbBase->setCurrentIndex(1);
    EXPECT_TRUE(f.dxCat->isEnabled());
    f.cbBase->setCurrentIndex(-1);
    EXPECT_EQ(f.dxImp->caption(), " ");
}
