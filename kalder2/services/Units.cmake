# Units of the outside-service clients: taxpayer registry, load-list check
# with its confirmation login, postal codes, REST connector and card links;
# and a supervisor's confirming login.
list(APPEND FLOOR_SOURCES
  services/SessaoPropria.cpp
  services/ConfereSenha.cpp
  services/Cielo.API.Checkout.cpp
  services/ConsultaCadastro.cpp
  services/U_CEP.cpp
  services/U_ExpedicaoLogin.cpp
  services/U_ExpedicaoNovoConsultaClienteSefaz.cpp
  services/U_SEFAZ.cpp
  services/VelmoroCheckout.API.Conn.cpp
  services/EsperaOperadora.cpp
  services/U_Login_Confirmacao.cpp
)
