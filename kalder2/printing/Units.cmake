# Units of the certificate and guide printing: the certificate window's
# routines, the stand-alone and the compact layouts.
list(APPEND FLOOR_SOURCES
  printing/DataFaturamento.cpp
  printing/LeituraJanela.cpp
  printing/MembrosCompactos.cpp
  printing/Observacao.cpp
  printing/PaginaFormulario.cpp
  printing/RelatorioNotas.cpp
  printing/RodapesPadrao.cpp
  printing/U_CertificadoInspecao.cpp
  printing/U_ImpressaoAvulsa.cpp
  printing/U_ImpressaoCasmiro.cpp
  printing/U_ImpressaoCompacta.cpp
  printing/U_ImpressaoCompactaRodapes.cpp
  printing/U_ImpressaoFaxil.cpp
  printing/U_ImpressaoGaldeco.cpp
  printing/U_ImpressaoNorvado.cpp
  printing/U_ImpressaoOltiva.cpp
  printing/U_ImpressaoPellari.cpp
)
