#pragma once

#include "support/LibraryFixture.h"

#include <QString>

namespace data {
class TQuery;
}
namespace rtl {
class TComponent;
}

namespace frameworktest {

// The library's world over a table public.cliente:
//   codigo numeric primary key, nome varchar(40) not null, cidade varchar(40),
//   nascimento timestamp
//   1 'Ana'   'Goiânia'  1990-05-01
//   2 'Bruno' 'Anápolis' NULL
//   3 'Carla' 'Goiânia'  1985-12-31
class FrameworkTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;

    // A list query on the clients as a list window has it: cached updates
    // through an update object that writes public.cliente.
    data::TQuery* ListaClientes(rtl::TComponent* owner, const QString& sql = {});
    // The session's prohibitions (1 = forbidden).
    void Permissoes(int noInsert, int noUpdate, int noDelete);
};

} // namespace frameworktest
