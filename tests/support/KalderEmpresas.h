#pragma once

namespace testsupport {

// The parameters plug-in's companies, one seed for the tests of its routines
// and of its windows: 1 and 2 permitted with a parameters row, 3 permitted
// without one, 4 with a row but not permitted. The rows hold only their
// columns' defaults; a fixture sets what its tests need on top.
inline constexpr const char* kEmpresasParametros = R"SQL(
    INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES
        (1, 'Frigorífico Matriz'), (2, 'Frigorífico Filial'), (3, 'Frigorífico Novo'),
        (4, 'Frigorífico Alheio');
    INSERT INTO vorta.empresas_permitidas VALUES (1), (2), (3);
    INSERT INTO vorta_ven.parametros (codigo_empresa) VALUES (1), (2), (4);
)SQL";

} // namespace testsupport
