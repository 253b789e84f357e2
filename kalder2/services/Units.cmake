# Units of the outside-service clients: REST connector and card payment links.
list(APPEND KALDER2_SOURCES
  services/BaseDoHost.cpp
  services/Cielo.API.Checkout.cpp
  services/U_CEP.cpp
  services/U_ExpedicaoNovoConsultaClienteSefaz.cpp
  services/U_SEFAZ.cpp
  services/VelmoroCheckout.API.Conn.cpp
)
