/*
 * Builds the form after the base set-up, because it needs app().
 */
#include "BridgeFixture.h"

#include "vcl/Form.h"

namespace bridgetest {

void BridgeTest::SetUp()
{
    LibraryTest::SetUp();
    form_ = rtl::Novo<vcl::TForm>(&app(), QStringLiteral("F_Teste"));
    form_->Created();
}

} // namespace bridgetest
