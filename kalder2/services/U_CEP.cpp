#include "services/U_CEP.h"

#include "data/Field.h"
#include "data/Query.h"
#include "net/IPLOVCep.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

namespace kalder2 {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

} // namespace

TF_CEP::TF_CEP(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    SetName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    host_ = qEnvironmentVariable("VELMORO_CEP_HOST");
    hashAut_ = qEnvironmentVariable("VELMORO_CEP_HASH");
    info_ = qEnvironmentVariable("VELMORO_CEP_INFO");
    httpSettings_.ConnectTimeoutMs = 10000;
    httpSettings_.TotalTimeoutMs = 30000;
}

TF_CEP::~TF_CEP() = default;

void TF_CEP::SetServico(const QString& host, const QString& hashAut, const QString& info)
{
    host_ = host;
    hashAut_ = hashAut;
    info_ = info;
}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP();
}

int TF_CEP::Consulta(const QString& pCEP)
{
    if (pCEP.size() != 9 || pCEP.at(5) != QLatin1Char('-'))
        return -1;
    Inicializa();
    try {
        QString digits = pCEP;
        digits.remove(QLatin1Char('-'));
        net::HttpClient http(httpSettings_);
        const net::IPLOVCep proxy(http, net::IPLOVCep::DefaultEndpoint(host_));
        const net::CepStructArray found = proxy.ConsultaCep(hashAut_, digits, info_);
        if (found.isEmpty())
            return -1;
        const net::CepStruct& first = found.first();
        Dados.CodigoMunicipio = first.cod_munic;
        Dados.CEP
            = first.cep.size() > 5 ? first.cep.left(5) + QLatin1Char('-') + first.cep.mid(5) : first.cep;
        Dados.Endereco = first.endereco;
        Dados.UF = first.uf;
        Dados.Municipio = first.nome_munic;
        Dados.Bairro = first.bairro;
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas()
{
    data::TQuery Q_Cidade(this);
    Q_Cidade.SetDatabaseName(kDataBase);
    Q_Cidade.SQL().SetText(QStringLiteral("select id_cidade from vorta_fin.cidade\n"
                                          "where uf = :uf\n"
                                          "and descricao = :descricao"));
    Q_Cidade.ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
    Q_Cidade.ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
    Q_Cidade.Open();
    if (!Q_Cidade.IsEmpty()) {
        Dados.IDCidade = Q_Cidade.FieldByName(QStringLiteral("id_cidade"))->AsFloat();
    } else {
        data::TQuery seq(this);
        seq.SetDatabaseName(kDataBase);
        seq.SQL().SetText(QStringLiteral("SELECT VORTA_FIN.SQ_CIDADE.NEXTVAL FROM DUAL"));
        seq.Open();
        Dados.IDCidade = seq.Fields(0)->AsFloat();
        data::TQuery ins(this);
        ins.SetDatabaseName(kDataBase);
        ins.SQL().SetText(QStringLiteral(
            "insert into vorta_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)\n"
            "values\n"
            "(:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge)"));
        ins.ParamByName(QStringLiteral("id_cidade"))->SetAsFloat(Dados.IDCidade);
        ins.ParamByName(QStringLiteral("codigo"))->SetAsFloat(Dados.IDCidade);
        ins.ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
        ins.ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
        // A code that is not a number fails here, as the insert would.
        ins.ParamByName(QStringLiteral("codigo_municipio_ibge"))
            ->SetAsFloat(rtl::StrToFloat(Dados.CodigoMunicipio));
        ins.ExecSQL();
    }
    Q_Cidade.Close();

    data::TQuery Q_CEP(this);
    Q_CEP.SetDatabaseName(kDataBase);
    Q_CEP.SQL().SetText(QStringLiteral("select cep from vorta_fin.cep\n"
                                       "where cep = :cep"));
    Q_CEP.ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    Q_CEP.Open();
    if (!Q_CEP.IsEmpty())
        return;
    data::TQuery ins(this);
    ins.SetDatabaseName(kDataBase);
    ins.SQL().SetText(QStringLiteral("insert into vorta_fin.cep (cep, logradouro, codigo_cidade, bairro)\n"
                                     "values\n"
                                     "(:cep, :logradouro, :codigo_cidade, :bairro)"));
    ins.ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    ins.ParamByName(QStringLiteral("logradouro"))->SetAsString(Dados.Endereco);
    ins.ParamByName(QStringLiteral("codigo_cidade"))->SetAsFloat(Dados.IDCidade);
    ins.ParamByName(QStringLiteral("bairro"))->SetAsString(Dados.Bairro);
    ins.ExecSQL();
}

} // namespace kalder2
