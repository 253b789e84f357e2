#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <vector>

namespace vcl {
class TDBRadioGroup;
class TDBText;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "Integração Pré Cadastro Cliente", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaPreCadastroCliente();

// "Integração Pré Cadastro Cliente": the defaults a client pre-registration
// coming from an integration receives. The client type and the service type
// decide the sales channel; the service type allows and pre-fills the
// floor-area, staff and level classes.
class TAbaPreCadastroCliente : public TAbaComMembros
{
public:
    explicit TAbaPreCadastroCliente(TJanelaParametros& janela);

    vcl::TTabSheet* tbsPreCadastroCliente;
    TControlesMembro Agente;
    TControlesMembro RegiaoVenda;
    TControlesMembro TipoCadastro;
    TControlesMembro TipoCliente;
    vcl::TDBText* txtDetalheTipoCliente;
    TControlesMembro Tamanho;
    TControlesMembro TipoAtendimento;
    TControlesMembro Metragem;
    TControlesMembro Nivel;
    TControlesMembro Funcionarios;
    vcl::TDBRadioGroup* rgBandejado;
    TControlesMembro PublicoVendas;
    vcl::TDBText* txtCanalVendas;

    // The client type and the service type last accepted by their checks:
    // an equal code leaves the row as it is. Both start at 0 at each show.
    double UltimoTipoCliente = 0;
    double UltimoTipoAtendimento = 0;

    // The exit checks of the chain, run by the engine's rows.
    void SaidaTipoCliente();
    void SaidaTipoAtendimento();
    void SaidaClasse(const TMembroPesquisa& m, TControlesMembro& c);
    // The class buttons first require a service type.
    void CliqueClasse(const TMembroPesquisa& m, TControlesMembro& c);

private:
    // The sales channel of the row's client type and service type.
    void BuscaCanalVendas();
    TControlesMembro& Controles(const TMembroPesquisa& m);

    TJanelaParametros& janela_;
};

} // namespace kalder
