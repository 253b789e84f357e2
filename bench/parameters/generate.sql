-- Benchmark data: 50 companies (101 to 150), each permitted and with a
-- complete parameters row whose references all point at rows of their
-- registers, so that every join of the list query finds its row. Run it
-- with psql on a loaded database; keys start at 100001 to stay clear of
-- the demo data.
\set ON_ERROR_STOP on
BEGIN;
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social)
SELECT 100 + g, 'Empresa de teste ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta.empresas_permitidas SELECT 100 + g FROM generate_series(1, 50) g;
-- Every other company has its unit's database link.
INSERT INTO vorta.unidade (codigo_unidade, codigo_empresa, nome, dblink)
SELECT 100000 + g, 100 + g, 'Unidade ' || g, CASE WHEN g % 2 = 0 THEN 'LINK_' || g END FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome)
SELECT 100000 + g, 100000 + g, 100 + g, 'Almoxarifado ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa)
SELECT 100000 + g, 100000 + g, 'Conta ' || g, 100 + g FROM generate_series(1, 50) g;
INSERT INTO vorta.job_queue (job, what, last_date, next_date)
SELECT 100000 + g, 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA(' || (100 + g) || ');',
       localtimestamp(0) - interval '1 day', localtimestamp(0) FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.transportadora (sequencial_transportadora, razao_social) SELECT 100000 + g, 'Transportadora ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, descricao) SELECT 100000 + g, 'Categoria ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, descricao) SELECT 100000 + g, 'Categoria de entrada ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.situacao_cliente (sequencial_situacao_cliente, descricao) SELECT 100000 + g, 'Situação ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social) SELECT 100000 + g, 'Fornecedor ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) SELECT 100000 + g, 'Empenho ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) SELECT 100000 + g, 'Objeto de custo ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, descricao) SELECT 100000 + g, 'Espécie ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao) SELECT 100000 + g, 'Cobrança ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.indice (codigo_indice, descricao) SELECT 100000 + g, 'Índice ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.tipo_baixa (codigo_tipo_baixa, descricao) SELECT 100000 + g, 'Baixa ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) SELECT 100000 + g, 'Natureza ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fro.categoria_viagem (id_categoria_viagem, descricao) SELECT 100000 + g, 'Viagem ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, descricao) SELECT 100000 + g, 'Despesa ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, descricao) SELECT 100000 + g, 'Tabela ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) SELECT 100000 + g, 'Instrução ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.representante (codigo_representante, razao_social) SELECT 100000 + g, 'Agente ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao) SELECT 100000 + g, 'Layout ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao) SELECT 100000 + g, 'Movimento ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) SELECT 100000 + g, 'Ocorrência ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.especie_comissao (id_especie_comissao, nome) SELECT 100000 + g, 'Comissão ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.condicao_pagamento (sequencial_condicao_pagamento, descricao) SELECT 100000 + g, 'Condição ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.entidade (id_entidade, nome) SELECT 100000 + g, 'Entidade ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta.auto_texto (id_auto_texto, nome) SELECT 100000 + g, 'Auto texto ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta.modelo_documento (id_modelo_documento, descricao) SELECT 100000 + g, 'Modelo ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome) SELECT 100000 + g, 'API ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, nome) SELECT 100000 + g, 'Conta ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.tipo_cliente (sequencial_tipo_cliente, descricao) SELECT 100000 + g, 'Tipo de cliente ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.cliente_tamanho (id_cliente_tamanho, descricao) SELECT 100000 + g, 'Tamanho ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.tipo_atendimento (id_tipo_atendimento, descricao) SELECT 100000 + g, 'Atendimento ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.cliente_metragem (id_cliente_metragem, descricao) SELECT 100000 + g, 'Metragem ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.cliente_funcionarios (id_cliente_funcionarios, descricao) SELECT 100000 + g, 'Funcionários ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.publico_vendas (id_publico_vendas, descricao) SELECT 100000 + g, 'Público ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.canal_vendas (id_canal_vendas, descricao) SELECT 100000 + g, 'Canal ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.cliente_niveis (id_cliente_niveis, descricao) SELECT 100000 + g, 'Nível ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.tipo_cadastro (id_tipo_cadastro, descricao) SELECT 100000 + g, 'Cadastro ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome) SELECT 100000 + g, 'Região ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_ven.destino_recepcao_produto (id_destino_recepcao_produto, descricao) SELECT 100000 + g, 'Destino ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_mat.camara (id_camara, descricao) SELECT 100000 + g, 'Câmara ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_pcp.setor_industria (id_setor_industria, descricao) SELECT 100000 + g, 'Setor ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, descricao) SELECT 100000 + g, 'Motivo ' || g FROM generate_series(1, 50) g;
INSERT INTO vorta_fis.tipo_imposto (codigo_tipo_imposto, descricao) SELECT 100000 + g, 'Imposto ' || g FROM generate_series(1, 50) g;
UPDATE vorta.auto_texto SET id_processo_notificacao = 7 WHERE id_auto_texto > 100000;
INSERT INTO vorta_ven.parametros (codigo_empresa, sequencial_transportadora, transportadora_transferencia, categoria_transferencia, categoria_frete_venda, categoria_frete_transferencia, categoria_frete_saida, sequencial_categoria_pedido_re, categoria_entrada, multicte_comp_categoria, multicte_categoria, categoria_entrada_frete, situacao_cliente_auto_bloqueio, situacao_cliente_desbloqueado, situacao_cliente_inativo, situacao_cliente_precadastrado, almoxarifado_padrao, almoxarifado_devolucao, almoxarifado_estoque_nota, almoxarifado_produto_1, almoxarifado_produto_2, almoxarifado_produto_3, almoxarifado_produto_4, almoxarifado_produto_5, almoxarifado_produto_6, almoxarifado_produto_7, almoxarifado_produto_8, almoxarifado_produto_9, almoxarifado_produto_10, almoxarifado_padrao_recepcao, fornecedor_icms, fornecedor_frete, fornecedor_titulo_frete, fornecedor_import_frete, codigo_fornecedor_icmsst_ant, empenho_icms, empenho_frete, empenho_receber_de_frete, empenho_receber_fe_frete, objeto_custo_icms, objeto_custo_receber_frete, objeto_custo_icmsst_ant, multicte_objeto_custo, especie_titulo_icms, especie_titulo_meia_nota, sequencial_especie_tit_frete, especie_titulo_icmsst_ant, especie_cobranca_meia_nota, especie_cobranca_frete, id_especie_cobranca_remessa, id_especie_cobranca_padrao, codigo_indice_taxa_custo, codigo_indice_titulo_frete, codigo_baixa_devolucao, codigo_baixa_cancelamento_nota, tipo_baixa_compen_dev_receber, tipo_baixa_compen_dev_pagar, cfop_frete_de, cfop_frete_fe, cfop_nota_frete_de, cfop_nota_frete_fe, retencao_icms_frete_cfop, id_categoria_viagem, sequencial_tipo_despesa, id_tipo_despesa_pedagio, sequencial_tipo_despesa_descar, despesa_taxa_entrega, tipo_despesa_complemento, tabela_preco_estoque, sequencial_tabela_preco_re, codigo_instrucao_cancelamento, codigo_instrucao_cobranca, instrucao_cob_cancelamento, codigo_agente_receber_frete, codigo_representante, id_layout_testeira_recepcao, id_layout_tendal_recepcao, id_layout_etq_caminhao, id_layout_etq_carrinho, layout_etq_cliente_expedicao, id_layout_etiqueta_lote_recep, layout_cliente_carne_osso, conta_contabil_icmsst_ant, tipo_mov_armazenagem, tipo_mov_dev_armazem, tipo_movimentacao_importacao, tipo_mov_estoque_cancelamento, ocorrencia_pagar_cancelamento, especie_comissao_cancelamento, sequencial_condicao_pagto_re, emitente_id_entidade, id_auto_texto_tara_logistica, id_auto_texto_exped_logistica, id_auto_texto_safe_trace, id_auto_texto, id_auto_texto_sms, id_auto_texto_email_campanha, id_auto_texto_liberacao_preco, id_auto_texto_logistica, id_auto_texto_exped_fat_email, id_documento_termo_compromisso, id_api_integracao_sms, id_api_integracao_link_curto, id_integracao_api_multi_cte, id_api_carga_pathfind, id_api_carga_trafegus, id_api_apisul, conta_compensacao_dev, sequencial_tipo_cliente, id_cliente_tamanho, id_tipo_atendimento, id_cliente_metragem, id_cliente_funcionarios, id_publico_vendas, id_canal_vendas, id_cliente_niveis, id_tipo_cadastro, sequencial_regiao_venda, id_destino_recepcao, id_camara_separacao, id_setor_industria, id_motivo_bloqueio, multicte_conta_contabil, tipo_imposto_fundeinfra, numero_job_inadimplencia, numero_job_inatividade, numero_job_pontualidade, numero_job_maior_acumulo, numero_job_maior_exposicao, codigo_empresa_local, codigo_empresa_local_receber, empresa_local_icmsst_ant, hora_notificacao_lembrete_tit, hr_execucao_job_cancel_pedido, hora_bloqueio_inadimplencia, hora_bloqueio_inatividade, hr_execucao_job_pontualidade, hr_execucao_maior_acumulo, hr_execucao_maior_exposicao)
SELECT 100 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100 + g, 100 + g, 100 + g, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25 FROM generate_series(1, 50) g;
UPDATE vorta_ven.parametros SET
    bloqueio_cliente_novo = coalesce(bloqueio_cliente_novo, 0),
    processa_bloqueio_automatico = coalesce(processa_bloqueio_automatico, 0),
    percentual_limite_troca = coalesce(percentual_limite_troca, 0),
    processa_auto_desbloqueio = coalesce(processa_auto_desbloqueio, 0),
    visualizar_tipo_agente = coalesce(visualizar_tipo_agente, 0),
    bloqueio_cliente_altera = coalesce(bloqueio_cliente_altera, 0),
    pedido_troca_romaneio = coalesce(pedido_troca_romaneio, 0),
    verifica_estoque = coalesce(verifica_estoque, 0),
    utiliza_peso_minimo = coalesce(utiliza_peso_minimo, 0),
    imprime_tipo_nota = coalesce(imprime_tipo_nota, 0),
    importa_pesos_pedido = coalesce(importa_pesos_pedido, 0),
    desbloqueio_rede = coalesce(desbloqueio_rede, 0),
    bloqueio_rede = coalesce(bloqueio_rede, 0),
    imprime_ipi_nota = coalesce(imprime_ipi_nota, 0),
    utiliza_custo_tabela = coalesce(utiliza_custo_tabela, 0),
    desconto_frete_item = coalesce(desconto_frete_item, 0),
    imprime_peso_bruto_romaneio = coalesce(imprime_peso_bruto_romaneio, 0),
    percentual_frete_pedido = coalesce(percentual_frete_pedido, 0),
    abatimento_titulo_devolucao = coalesce(abatimento_titulo_devolucao, 0),
    impressao_etiqueta_automatico = coalesce(impressao_etiqueta_automatico, 0),
    atualiza_totais_nota_fiscal = coalesce(atualiza_totais_nota_fiscal, 0),
    exibe_obs_do_cliente_pedido = coalesce(exibe_obs_do_cliente_pedido, 0),
    frete_rpa = coalesce(frete_rpa, 0),
    controla_numeracao_nota = coalesce(controla_numeracao_nota, 0),
    valor_pauta_fis = coalesce(valor_pauta_fis, 0),
    trava_data_validade_expedicao = coalesce(trava_data_validade_expedicao, 0),
    limite_dias_entrega = coalesce(limite_dias_entrega, 0),
    utiliza_peso_bruto = coalesce(utiliza_peso_bruto, 0),
    obrigatorio_ordem_compra = coalesce(obrigatorio_ordem_compra, 0),
    obrigatorio_documento = coalesce(obrigatorio_documento, 0),
    desconto_abatimento_boleto = coalesce(desconto_abatimento_boleto, 0),
    expede_produto_terceiro = coalesce(expede_produto_terceiro, 0),
    atualiza_preco_margem_comissao = coalesce(atualiza_preco_margem_comissao, 0),
    fechamento_frete_faturamento = coalesce(fechamento_frete_faturamento, 0),
    bloqueio_tabela_preco = coalesce(bloqueio_tabela_preco, 0),
    utiliza_etiqueta_rast = coalesce(utiliza_etiqueta_rast, 0),
    travar_fat_valor_divergente = coalesce(travar_fat_valor_divergente, 0),
    atualiza_custo_pedido_faturado = coalesce(atualiza_custo_pedido_faturado, 0),
    incluir_nota_dev_reg_entrada = coalesce(incluir_nota_dev_reg_entrada, 0),
    utiliza_controle_csn = coalesce(utiliza_controle_csn, 0),
    informar_numero_sif = coalesce(informar_numero_sif, 0),
    peso_bruto_nota_frete = coalesce(peso_bruto_nota_frete, 0),
    calcula_frete_automatico = coalesce(calcula_frete_automatico, 0),
    palletiza_automatico_recepcao = coalesce(palletiza_automatico_recepcao, 0),
    imp_dt_prod_val_tp_conservacao = coalesce(imp_dt_prod_val_tp_conservacao, 0),
    imprime_icms_frete_nota = coalesce(imprime_icms_frete_nota, 0),
    validar_existencia_titulos_ven = coalesce(validar_existencia_titulos_ven, 0),
    imprime_nota_avulsa_papel = coalesce(imprime_nota_avulsa_papel, 0),
    imprime_dacte_conferencia = coalesce(imprime_dacte_conferencia, 0),
    utiliza_cte = coalesce(utiliza_cte, 0),
    dias_alerta_peps = coalesce(dias_alerta_peps, 0),
    dias_bloqueio_peps = coalesce(dias_bloqueio_peps, 0),
    serie_cte = coalesce(serie_cte, 0),
    grava_preco_liberado_tabela = coalesce(grava_preco_liberado_tabela, 0),
    validar_sexo_produto_expedicao = coalesce(validar_sexo_produto_expedicao, 0),
    desab_estabilizacao_pesagem = coalesce(desab_estabilizacao_pesagem, 0),
    utiliza_data_abate_recepcao = coalesce(utiliza_data_abate_recepcao, 0),
    utiliza_remessa_armazenagem = coalesce(utiliza_remessa_armazenagem, 0),
    utiliza_pauta_transferencia = coalesce(utiliza_pauta_transferencia, 0),
    gera_estoque_importacao_nota = coalesce(gera_estoque_importacao_nota, 0),
    imprimir_data_abate_etiqueta = coalesce(imprimir_data_abate_etiqueta, 0),
    valida_canhoto_frete = coalesce(valida_canhoto_frete, 0),
    gerar_titulo_receber_separado = coalesce(gerar_titulo_receber_separado, 0),
    utiliza_faturamento_cota = coalesce(utiliza_faturamento_cota, 0),
    vencimento_titulo_data_entrega = coalesce(vencimento_titulo_data_entrega, 0),
    solicita_data_abate = coalesce(solicita_data_abate, 0),
    insere_produto_base = coalesce(insere_produto_base, 0),
    exclui_produto_base = coalesce(exclui_produto_base, 0),
    utiliza_data_validade_recepcao = coalesce(utiliza_data_validade_recepcao, 0),
    peso_minimo_balancao = coalesce(peso_minimo_balancao, 0),
    peso_maximo_balancao = coalesce(peso_maximo_balancao, 0),
    tara_minima_balancao = coalesce(tara_minima_balancao, 0),
    tara_maxima_balancao = coalesce(tara_maxima_balancao, 0),
    peso_medio_gancho = coalesce(peso_medio_gancho, 0),
    peso_medio_pallet = coalesce(peso_medio_pallet, 0),
    utiliza_numero_lote_recepcao = coalesce(utiliza_numero_lote_recepcao, 0),
    obriga_numero_lote_recepcao = coalesce(obriga_numero_lote_recepcao, 0),
    obriga_data_validade_recepcao = coalesce(obriga_data_validade_recepcao, 0),
    solicita_sif_compra_produtos = coalesce(solicita_sif_compra_produtos, 0),
    obriga_sif_compra_produtos = coalesce(obriga_sif_compra_produtos, 0),
    imp_rastreab_comprov_entrega = coalesce(imp_rastreab_comprov_entrega, 0),
    utiliza_leitura_etq_fornecedor = coalesce(utiliza_leitura_etq_fornecedor, 0),
    relacionar_estoque_tabela = coalesce(relacionar_estoque_tabela, 0),
    forma_devolucao_pallet = coalesce(forma_devolucao_pallet, 0),
    montar_pallet_devolucao = coalesce(montar_pallet_devolucao, 0),
    utiliza_selo_fiscal = coalesce(utiliza_selo_fiscal, 0),
    utiliza_calculo_icms_frete = coalesce(utiliza_calculo_icms_frete, 0),
    obrigatorio_motorista_cte = coalesce(obrigatorio_motorista_cte, 0),
    obrigatorio_veiculo_cte = coalesce(obrigatorio_veiculo_cte, 0),
    solicita_pecuarista_recepcao = coalesce(solicita_pecuarista_recepcao, 0),
    nfe_tarja_cancelada = coalesce(nfe_tarja_cancelada, 0),
    confirmar_peso_transferencia = coalesce(confirmar_peso_transferencia, 0),
    confirma_peso_expedicao_tendal = coalesce(confirma_peso_expedicao_tendal, 0),
    gerar_receber_frete_terceiro = coalesce(gerar_receber_frete_terceiro, 0),
    imprime_canhoto_pendente_fat = coalesce(imprime_canhoto_pendente_fat, 0),
    canhoto_pendente_dias = coalesce(canhoto_pendente_dias, 0),
    obrig_inf_adic_pre_cadastro = coalesce(obrig_inf_adic_pre_cadastro, 0),
    icms_pago_tomador = coalesce(icms_pago_tomador, 0),
    imprime_documento_pdf = coalesce(imprime_documento_pdf, 0),
    incluir_linha_digitavel_danfe = coalesce(incluir_linha_digitavel_danfe, 0),
    obrig_inf_transp_recepcao = coalesce(obrig_inf_transp_recepcao, 0),
    utiliza_almox_padrao_recepcao = coalesce(utiliza_almox_padrao_recepcao, 0),
    valida_doc_rec_transf_produto = coalesce(valida_doc_rec_transf_produto, 0),
    utiliza_transf_prod_rastreado = coalesce(utiliza_transf_prod_rastreado, 0),
    liberar_preco_acordo_qtde_neg = coalesce(liberar_preco_acordo_qtde_neg, 0),
    rastreabilidade_refaturamento = coalesce(rastreabilidade_refaturamento, 0),
    permite_nfe_nao_autorizada_dev = coalesce(permite_nfe_nao_autorizada_dev, 0),
    exibe_prod_expedicao = coalesce(exibe_prod_expedicao, 0),
    permite_alterar_preco_venda = coalesce(permite_alterar_preco_venda, 0),
    sobconsulta = coalesce(sobconsulta, 0),
    forma_apuracao_volume_vendido = coalesce(forma_apuracao_volume_vendido, 0),
    oculta_valor_faturamento_web = coalesce(oculta_valor_faturamento_web, 0),
    visualiza_popup_itens = coalesce(visualiza_popup_itens, 0),
    permite_pesagem_mult_romaneio = coalesce(permite_pesagem_mult_romaneio, 0),
    bloq_alteracao_und_pedidoweb = coalesce(bloq_alteracao_und_pedidoweb, 0),
    deduzir_ped_carteira_cota_dia = coalesce(deduzir_ped_carteira_cota_dia, 0),
    retencao_icms_frete = coalesce(retencao_icms_frete, 0),
    utiliza_monitoramento_viagem = coalesce(utiliza_monitoramento_viagem, 0),
    atualizar_coordenadas_cliente = coalesce(atualizar_coordenadas_cliente, 0),
    notificar_titulo_vencendo = coalesce(notificar_titulo_vencendo, 0),
    inf_numero_lote_produto = coalesce(inf_numero_lote_produto, 0),
    validar_data_entrega_pedido = coalesce(validar_data_entrega_pedido, 0),
    qtde_inicial_sob_consulta = coalesce(qtde_inicial_sob_consulta, 0),
    integra_safe_trace = coalesce(integra_safe_trace, 0),
    atribuir_mod_frete = coalesce(atribuir_mod_frete, 0),
    qtde_final_sob_consulta = coalesce(qtde_final_sob_consulta, 0),
    exibe_prod_pai_composicao = coalesce(exibe_prod_pai_composicao, 0),
    nao_enviar_transp_op_intermun = coalesce(nao_enviar_transp_op_intermun, 0),
    nao_imprimir_inf_comp_impostos = coalesce(nao_imprimir_inf_comp_impostos, 0),
    valida_linha_prod_pedido_web = coalesce(valida_linha_prod_pedido_web, 0),
    nao_utiliza_conta_especpadrao = coalesce(nao_utiliza_conta_especpadrao, 0),
    gera_desc_tit_acordo_comercial = coalesce(gera_desc_tit_acordo_comercial, 0),
    processa_bloqueio_inatividade = coalesce(processa_bloqueio_inatividade, 0),
    alterar_situacao_bloqueio_aut = coalesce(alterar_situacao_bloqueio_aut, 0),
    alterar_situacao_bloqueio_ina = coalesce(alterar_situacao_bloqueio_ina, 0),
    alterar_situacao_desbloqueio = coalesce(alterar_situacao_desbloqueio, 0),
    processa_maior_acumulo = coalesce(processa_maior_acumulo, 0),
    taxa_entrega_setor = coalesce(taxa_entrega_setor, 0),
    expedir_com_uma_dev_pendente = coalesce(expedir_com_uma_dev_pendente, 0),
    atualiza_status_pedido_jcom = coalesce(atualiza_status_pedido_jcom, 0),
    utiliza_conta_corrente_acordo = coalesce(utiliza_conta_corrente_acordo, 0),
    obriga_email_precadastro = coalesce(obriga_email_precadastro, 0),
    cota_faturamento_ate = coalesce(cota_faturamento_ate, 0),
    utiliza_workflow_tabela_preco = coalesce(utiliza_workflow_tabela_preco, 0),
    integracao_cliente_jcom = coalesce(integracao_cliente_jcom, 0),
    ativa_horario_pedidos = coalesce(ativa_horario_pedidos, 0),
    limite_quebra_peso = coalesce(limite_quebra_peso, 0),
    realiza_recepcao_auto = coalesce(realiza_recepcao_auto, 0),
    obriga_inf_horario_recebimento = coalesce(obriga_inf_horario_recebimento, 0),
    obriga_data_abate_recepcao = coalesce(obriga_data_abate_recepcao, 0),
    obriga_data_producao_recepcao = coalesce(obriga_data_producao_recepcao, 0),
    obriga_qtde_pecas_recepcao = coalesce(obriga_qtde_pecas_recepcao, 0),
    utiliza_qtde_pecas_recepcao = coalesce(utiliza_qtde_pecas_recepcao, 0),
    utiliza_data_producao_recepcao = coalesce(utiliza_data_producao_recepcao, 0),
    utiliza_controle_vida_recep = coalesce(utiliza_controle_vida_recep, 0),
    limita_data_romaneio = coalesce(limita_data_romaneio, 0),
    ativa_controle_log_etiqueta = coalesce(ativa_controle_log_etiqueta, 0),
    utiliza_area_separacao = coalesce(utiliza_area_separacao, 0),
    dividir_processo_separacao = coalesce(dividir_processo_separacao, 0),
    utiliza_etiqueta_veiculo = coalesce(utiliza_etiqueta_veiculo, 0),
    tipo_tamanho_carrinho = coalesce(tipo_tamanho_carrinho, 0),
    tipo_tamanho_etiqueta_lote = coalesce(tipo_tamanho_etiqueta_lote, 0),
    forma_conferencia_embarque = coalesce(forma_conferencia_embarque, 0),
    permite_rec_prod_peso_padrao = coalesce(permite_rec_prod_peso_padrao, 0),
    permit_liberar_or_sem_chave_nf = coalesce(permit_liberar_or_sem_chave_nf, 0),
    ativar_controle_dt_faturamento = coalesce(ativar_controle_dt_faturamento, 0),
    alcada_aprovar_avfinanceira = coalesce(alcada_aprovar_avfinanceira, 0),
    hora_saida_faturamento = coalesce(hora_saida_faturamento, 0),
    aprovar_desbloq_inadimplente = coalesce(aprovar_desbloq_inadimplente, 0),
    aprovar_desbloqueio_inativos = coalesce(aprovar_desbloqueio_inativos, 0),
    fifo_descontar_qtd_reservada = coalesce(fifo_descontar_qtd_reservada, 0),
    ativa_bloqueio_devolucao = coalesce(ativa_bloqueio_devolucao, 0),
    separacao_produtos_por_lote = coalesce(separacao_produtos_por_lote, 0),
    conta_corrente_flex_utiliza = coalesce(conta_corrente_flex_utiliza, 0),
    dividir_separacao_por_grupo = coalesce(dividir_separacao_por_grupo, 0),
    preencher_cep_automaticamente = coalesce(preencher_cep_automaticamente, 0),
    consiste_exped_peso_liquido = coalesce(consiste_exped_peso_liquido, 0),
    ativar_integracao_multi_cte = coalesce(ativar_integracao_multi_cte, 0),
    add_bo_inform_adicionais_nfe = coalesce(add_bo_inform_adicionais_nfe, 0),
    gerar_contribuicao_fundeinfra = coalesce(gerar_contribuicao_fundeinfra, 0),
    desconsidera_frete_base_ipi = coalesce(desconsidera_frete_base_ipi, 0),
    processa_maior_exposicao = coalesce(processa_maior_exposicao, 0),
    roteirizacao_crossdocking = coalesce(roteirizacao_crossdocking, 0),
    ativar_controle_pallet = coalesce(ativar_controle_pallet, 0),
    validar_frete_prev_realizado = coalesce(validar_frete_prev_realizado, 0),
    aprovar_frete_divergente = coalesce(aprovar_frete_divergente, 0),
    distribuicao_marchant = coalesce(distribuicao_marchant, 'D'),
    devolucao_mercadoria = coalesce(devolucao_mercadoria, 'P'),
    exibir_pedido_nota_avulsa = coalesce(exibir_pedido_nota_avulsa, '0'),
    especie_nota_frete = coalesce(especie_nota_frete, 'CTRC'),
    serie_nota_frete = coalesce(serie_nota_frete, 'U'),
    tipo_balanca_expedicao = coalesce(tipo_balanca_expedicao, 'T'),
    fechamento_expedicao = coalesce(fechamento_expedicao, 'E'),
    exibe_opcao_nao_aceita_encerra = coalesce(exibe_opcao_nao_aceita_encerra, 1),
    especie = coalesce(especie, 'NF'),
    especie_materia_prima = coalesce(especie_materia_prima, 'NF'),
    serie_materia_prima = coalesce(serie_materia_prima, '1'),
    especie_devolucao_entrada = coalesce(especie_devolucao_entrada, 'NF'),
    serie_devolucao_entrada = coalesce(serie_devolucao_entrada, '1'),
    especie_devolucao_saida = coalesce(especie_devolucao_saida, 'NF'),
    serie_devolucao_saida = coalesce(serie_devolucao_saida, '1'),
    especie_dev_materia_prima = coalesce(especie_dev_materia_prima, 'NF'),
    serie_dev_materia_prima = coalesce(serie_dev_materia_prima, '1'),
    serie = coalesce(serie, '1'),
    solicita_placa_expedicao = coalesce(solicita_placa_expedicao, 1),
    tipo_expedicao = coalesce(tipo_expedicao, 'L'),
    credita_icms_frete = coalesce(credita_icms_frete, 1),
    peso_maximo_expedicao = coalesce(peso_maximo_expedicao, 40),
    peso_limite_expedicao = coalesce(peso_limite_expedicao, 100),
    tara_recepcao = coalesce(tara_recepcao, 'B'),
    scanner_recepcao = coalesce(scanner_recepcao, 1),
    solicita_placa_recepcao = coalesce(solicita_placa_recepcao, 1),
    validar_grupo_icms_pedido = coalesce(validar_grupo_icms_pedido, 1),
    validar_producao_expedicao = coalesce(validar_producao_expedicao, 1),
    incluir_fretes = coalesce(incluir_fretes, 1),
    arredonda_peso_gancheira = coalesce(arredonda_peso_gancheira, 1),
    identificacao_ambiente_nfe = coalesce(identificacao_ambiente_nfe, 1),
    formato_impressao_danfe = coalesce(formato_impressao_danfe, 1),
    utiliza_nfe = coalesce(utiliza_nfe, 1),
    imprime_danfe_conferencia = coalesce(imprime_danfe_conferencia, 1),
    tipo_emissor = coalesce(tipo_emissor, 1),
    controla_ctrc_empresa = coalesce(controla_ctrc_empresa, 1),
    identificacao_ambiente_cte = coalesce(identificacao_ambiente_cte, 2),
    casa_decimal_peso_nfe = coalesce(casa_decimal_peso_nfe, 2),
    incluir_devolucao_peps = coalesce(incluir_devolucao_peps, 1),
    exibir_icms_antecipado_danfe = coalesce(exibir_icms_antecipado_danfe, 1),
    inclui_icms_antecipado_receber = coalesce(inclui_icms_antecipado_receber, 1),
    imprime_etq_cliente_expedicao = coalesce(imprime_etq_cliente_expedicao, 'N'),
    pesquisa_automatica_romaneio = coalesce(pesquisa_automatica_romaneio, 1),
    roteirizar_pedidos = coalesce(roteirizar_pedidos, 'F'),
    roteirizar_pedidos_filtro = coalesce(roteirizar_pedidos_filtro, 'F'),
    clientes_bloqueados_pedidoweb = coalesce(clientes_bloqueados_pedidoweb, 1),
    tipo_validacao_cota = coalesce(tipo_validacao_cota, 'U'),
    layout_integracao = coalesce(layout_integracao, 'R'),
    tipo_monitoramento = coalesce(tipo_monitoramento, 'DRI'),
    hora_notificacao_lembrete_tit = coalesce(hora_notificacao_lembrete_tit, 0.25),
    imprime_recibo_pgto_entrega = coalesce(imprime_recibo_pgto_entrega, 1),
    hr_execucao_job_cancel_pedido = coalesce(hr_execucao_job_cancel_pedido, 0.25),
    revalidar_valor_pedido_min_exp = coalesce(revalidar_valor_pedido_min_exp, 1),
    agrupa_pedidos = coalesce(agrupa_pedidos, 1),
    data_emissao_impostos = coalesce(data_emissao_impostos, 'F'),
    especie_nfe_ent_produtor_rural = coalesce(especie_nfe_ent_produtor_rural, 'NF'),
    serie_nfe_ent_produtor_rural = coalesce(serie_nfe_ent_produtor_rural, '1'),
    especie_nfe_sai_produtor_rural = coalesce(especie_nfe_sai_produtor_rural, 'NF'),
    serie_nfe_sai_produtor_rural = coalesce(serie_nfe_sai_produtor_rural, '1'),
    tipo_validacao_data_entrega = coalesce(tipo_validacao_data_entrega, 'R'),
    recolhimento_fundeinfra = coalesce(recolhimento_fundeinfra, 'A'),
    permite_contigencia_fsda = coalesce(permite_contigencia_fsda, 1),
    casa_decimal_quantidade_nfe = coalesce(casa_decimal_quantidade_nfe, 4),
    transferencia_pedido_cota = coalesce(transferencia_pedido_cota, 'O')
 WHERE codigo_empresa BETWEEN 101 AND 150;
COMMIT;
