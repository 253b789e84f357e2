-- Demo data: the sales parameters of the companies as the parameters editor
-- shows them. Company 3 is permitted and has no row yet ("Novo" creates it);
-- company 4 has a row but the demo user may not see it. What Kalder_2 reads
-- of the rows keeps the values the earlier files gave it.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES
    (3, 'Frigorífico Demonstração Norte'), (4, 'Frigorífico Parceiro S/A')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.empresas_permitidas VALUES (3) ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.parametros (codigo_empresa) VALUES (1), (2), (4) ON CONFLICT DO NOTHING;
-- The southern branch belongs to the head office.
INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2) ON CONFLICT DO NOTHING;

-- The registers the descriptions show.
INSERT INTO vorta.unidade (codigo_unidade, codigo_empresa, nome, dblink) VALUES
    (1, 1, 'Unidade Campo Verde', 'VENDAS_MATRIZ'), (2, 2, 'Unidade Sul', NULL);
UPDATE vorta_mat.almoxarifado SET nome = 'Almoxarifado Central' WHERE id_almoxarifado = 70;
INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome)
VALUES (80, 80, 2, 'Almoxarifado Filial Sul'), (71, 71, 1, 'Almoxarifado Devoluções')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.transportadora (sequencial_transportadora, razao_social, gerar_conhecimento_transporte)
VALUES (1, 'Transportes Cerrado Ltda', 1), (2, 'Rodofrio Logística', 0);
INSERT INTO vorta_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, descricao, ativa)
VALUES (501, 'Entrada por Transferência', 1), (502, 'Conhecimento de Frete', 1)
ON CONFLICT DO NOTHING;
UPDATE vorta_fin.situacao_cliente SET codigo_situacao = sequencial_situacao_cliente WHERE codigo_situacao IS NULL;
INSERT INTO vorta_fin.situacao_cliente (sequencial_situacao_cliente, descricao, codigo_situacao)
VALUES (51, 'Bloqueado por Inadimplência', 51), (52, 'Inativo', 52), (53, 'Pré-Cadastro', 53)
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DP', 'Duplicata'), (2, 'ICMS', 'Guia de ICMS');
INSERT INTO vorta_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo)
VALUES (1, 'Baixa por Devolução', 'N'), (2, 'Cancelamento de Nota', 'N');
INSERT INTO vorta_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_estorno_comissao, gera_remessa,
    tipo_complemento, campo_modificacao, tipo_modificacao)
VALUES (1, 'Pedido de Baixa', 1, 1, 'C', 'A', 'S');
INSERT INTO vorta_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, campo_modificacao)
VALUES (1, 'Cancelamento do Título', 'A');
INSERT INTO vorta_fin.especie_comissao (id_especie_comissao, descricao, nome, codigo_especie, operacao)
VALUES (901, 'Estorno de Comissão', 'Estorno de Comissão', 'EC', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa)
VALUES (1, 3101, 'Fretes sobre Vendas', 1), (2, 2105, 'ICMS Antecipado a Recolher', 1);
INSERT INTO vorta_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (1, 'Fundeinfra');
INSERT INTO vorta_ger.empenho (codigo_empenho, descricao, tipo_empenho_financeiro)
VALUES (1, 'Fretes sobre Vendas', 1), (2, 'ICMS', 1);
INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (1, 'Logística'), (2, 'Fiscal');
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao)
VALUES (5352, 'Prestação de Serviço de Transporte', 'S'), (6352, 'Transporte Interestadual', 'S');
INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao)
VALUES (1, 'Estorno de Cancelamento', 'E');
INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
VALUES (1, 10, 'Pedágio', 'C'), (2, 20, 'Descarga', 'C');
INSERT INTO vorta_fro.categoria_viagem (id_categoria_viagem, codigo, descricao) VALUES (1, 1, 'Entrega Regional');
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout)
VALUES (1, 'Etiqueta Caminhão', 1), (2, 'Etiqueta Carrinho', 1);
INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao)
VALUES (1, 'Lembrete de Vencimento', 1), (2, 'Liberação de Preço', 7);
INSERT INTO vorta_ven.canal_vendas (id_canal_vendas, descricao) VALUES (1, 'Varejo');
INSERT INTO vorta_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhes, id_canal_vendas)
VALUES (1, 1, 'Açougue', 'Pequeno varejo de carnes', 1);
INSERT INTO vorta_fin.cliente_tamanho (id_cliente_tamanho, descricao) VALUES (1, 'Pequeno');
INSERT INTO vorta_ven.tipo_atendimento (id_tipo_atendimento, descricao) VALUES (1, 'Vendedor Externo');
INSERT INTO vorta_pcp.setor_industria (id_setor_industria, codigo_setor, descricao) VALUES (1, 1, 'Desossa');
INSERT INTO vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, codigo_motivo_bloqueio, descricao, tipo)
VALUES (1, 1, 'Devolução em Análise', 'B');
-- The default-blocking job of the head office.
INSERT INTO vorta.job_queue (job, what, last_date, next_date, "interval")
VALUES (101, 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA(1);',
        date_trunc('day', localtimestamp) + interval '6 hours' - interval '1 day',
        date_trunc('day', localtimestamp) + interval '6 hours', 'TRUNC(SYSDATE) + 1 + 6/24');

-- The starting values of a new row, where the earlier files left a column empty.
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
    integracao_cliente_jcom = coalesce(integracao_cliente_jcom, '0'),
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
 WHERE codigo_empresa IN (1, 2, 4);

-- Each company's own choices.
UPDATE vorta_ven.parametros SET
    sequencial_transportadora = 1, transportadora_transferencia = 2, categoria_transferencia = 1,
    categoria_entrada = 501, categoria_entrada_frete = 502, almoxarifado_devolucao = 71,
    almoxarifado_produto_1 = 70, almoxarifado_label_1 = 'Central', almoxarifado_produto_2 = 80,
    almoxarifado_label_2 = 'Filial Sul', percentual_limite_troca = 2.5,
    situacao_cliente_auto_bloqueio = 51, situacao_cliente_desbloqueado = 1, situacao_cliente_inativo = 52,
    situacao_cliente_precadastrado = 53, processa_bloqueio_automatico = 1, limite_atraso_bloqueio = 5,
    hora_bloqueio_inadimplencia = 0.25, numero_job_inadimplencia = 101,
    rotina_bloqueio_inadimplencia = 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA',
    id_auto_texto = 1, especie_titulo_icms = 2, empenho_icms = 2, objeto_custo_icms = 2,
    empenho_frete = 1, objeto_custo_receber_frete = 1, codigo_baixa_devolucao = 1,
    codigo_baixa_cancelamento_nota = 2, codigo_instrucao_cancelamento = 1, instrucao_cob_cancelamento = 1,
    ocorrencia_pagar_cancelamento = 1, especie_comissao_cancelamento = 901, tipo_mov_estoque_cancelamento = 1,
    cfop_frete_de = 5352, cfop_frete_fe = 6352, sequencial_tipo_despesa = 1, id_tipo_despesa_pedagio = 1,
    sequencial_tipo_despesa_descar = 2, id_categoria_viagem = 1, id_layout_etq_caminhao = 1,
    id_layout_etq_carrinho = 2, sequencial_tipo_cliente = 1, id_canal_vendas = 1, id_cliente_tamanho = 1,
    id_tipo_atendimento = 1, id_setor_industria = 1, id_motivo_bloqueio = 1,
    observacao = 'Devoluções acima de 5% do pedido ficam bloqueadas para análise.',
    tipo_imposto_fundeinfra = 1, versao_layout_cte = '4.00', versao_processo_cte = '4.00', modelo_cte = '57',
    versao_processo_emissao_nfe = '4.00', ip_nfe = '127.0.0.1', porta_nfe = '8080',
    pasta_destino_nfe = '/srv/nfe/saida', dados_adicionais_danfe = 'Produto inspecionado pelo SIF.'
 WHERE codigo_empresa IN (1, 2);
UPDATE vorta_ven.parametros SET id_auto_texto_liberacao_preco = 2, multicte_conta_contabil = 3101,
    empresa_local_icmsst_ant = 1, conta_contabil_icmsst_ant = 2
 WHERE codigo_empresa = 1;
-- The branch keeps its invoices in the head office's ledger.
UPDATE vorta_ven.parametros SET multicte_conta_contabil = 3101, codigo_empresa_local_receber = 1,
    hora_notificacao_lembrete_tit = 0.3125
 WHERE codigo_empresa = 2;
