# The makers of the tabs' controls, the lookup-member engine and the
# vertical-grid row engine.
list(APPEND FLOOR_SOURCES
  vendas/controles/ControlesAbas.cpp
  vendas/controles/ControlesAbas.h
  vendas/controles/JanelaParametros.h
  vendas/controles/LinhasGrade.cpp
  vendas/controles/LinhasGrade.h
  vendas/controles/ParametrosVendaMembros.cpp
  vendas/controles/ParametrosVendaMembros.h
)
