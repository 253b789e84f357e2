/*
 * Defines the two host functions for the tests, handing out the database pointer that ServicesTest
 * holds as a static.
 */
#include "ServicesFixture.h"

#include "services/BaseDoHost.h"

namespace servicestest {
data::TDatabase* ServicesTest::hostDatabase = nullptr;
}

namespace kalder2 {

data::TDatabase* BaseDoHost()
{
    return servicestest::ServicesTest::hostDatabase;
}

QString SenhaDoPapel()
{
    return {};
}

} // namespace kalder2
