// This program runs from a folder that holds a grid-pack translation file,
// as a host executable may.
#include "Kalder2Fixture.h"

#include "lang/GridLocalizer.h"
#include "vcl/Application.h"

namespace {

using hosttest::Kalder2Test;

TEST_F(Kalder2Test, TheTranslationFileBesideTheHostSelectsItsSecondLanguage)
{
    rtl::TComponent* module = App().FindComponent(QStringLiteral("DataModule_Library"));
    ASSERT_NE(module, nullptr);
    auto* localizer = dynamic_cast<lang::TcxLocalizer*>(module->FindComponent(QStringLiteral("cxLocalizer")));
    ASSERT_NE(localizer, nullptr);
    EXPECT_TRUE(localizer->Active());
    EXPECT_EQ(localizer->LanguageIndex(), 1);
    EXPECT_EQ(localizer->Translate(QStringLiteral("GroupByBox"), QStringLiteral("Group by box")),
        QStringLiteral("Arrastre el encabezado de una columna aquí para agrupar"));
}

// The translation file the host ships: the date editors' refusal tells
// the clerk the format to type.
TEST(ShippedTranslation, TheDateRefusalNamesTheFormatInPortuguese)
{
    lang::TcxLocalizer localizer(nullptr);
    ASSERT_TRUE(localizer.LoadFromFile(QStringLiteral(VELMORO_HOST_TRANSLATION)));
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    EXPECT_EQ(localizer.Translate(QStringLiteral("scxEditInvalidDate"), QStringLiteral("Invalid date")),
        QStringLiteral("Data inválida. Digite a data no formato DD/MM/AAAA."));
}

} // namespace
