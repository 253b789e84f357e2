#pragma once

#include "support/LibraryFixture.h"

namespace vcl {
class TForm;
}

namespace bridgetest {

// The library's world with a window "F_Teste" that the routines work for.
class BridgeTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;

    vcl::TForm* form() { return form_; }

private:
    vcl::TForm* form_ = nullptr;
};

} // namespace bridgetest
