-- Benchmark data: 50 companies (101 to 150), each permitted and with a
-- parameters row whose references all point at rows of their registers, so
-- that every join of the list query finds its row (the options stay empty:
-- they cost the query nothing). Run it with psql on a loaded database, with
-- or without the demo data: its keys start at 100001.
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
INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) SELECT 100000 + g, 'E' || g, 'Espécie ' || g FROM generate_series(1, 50) g;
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
-- The codes the list shows beside each key: the save resolves a key from its code.
UPDATE vorta_fin.situacao_cliente SET codigo_situacao = sequencial_situacao_cliente WHERE sequencial_situacao_cliente > 100000;
UPDATE vorta_fin.especie_comissao SET codigo_especie = 'C' || id_especie_comissao WHERE id_especie_comissao > 100000;
UPDATE vorta_fro.categoria_viagem SET codigo = id_categoria_viagem WHERE id_categoria_viagem > 100000;
-- Carriers, suppliers and agents stand for active entities.
UPDATE vorta_ven.entidade SET ativa = 1 WHERE id_entidade > 100000;
UPDATE vorta_ven.transportadora SET id_entidade = sequencial_transportadora WHERE sequencial_transportadora > 100000;
UPDATE vorta_mat.fornecedor SET id_entidade = codigo_fornecedor WHERE codigo_fornecedor > 100000;
UPDATE vorta_fin.representante SET id_entidade = codigo_representante WHERE codigo_representante > 100000;
-- Movement types are entries of a species that touches no average cost.
INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo) VALUES (100001, 'Espécie de entrada', 0, 0);
UPDATE vorta_mat.tipo_movimentacao SET operacao = 'E', codigo_especie = 100001 WHERE codigo_tipo_movimentacao > 100000;
-- The transfer category must be a transfer one ("R").
UPDATE vorta_ven.categoria_pedido SET operacao = 'R' WHERE sequencial_categoria_pedido > 100000;
INSERT INTO vorta_ven.parametros (codigo_empresa, sequencial_transportadora, transportadora_transferencia, categoria_transferencia, categoria_frete_venda, categoria_frete_transferencia, categoria_frete_saida, sequencial_categoria_pedido_re, categoria_entrada, multicte_comp_categoria, multicte_categoria, categoria_entrada_frete, situacao_cliente_auto_bloqueio, situacao_cliente_desbloqueado, situacao_cliente_inativo, situacao_cliente_precadastrado, almoxarifado_padrao, almoxarifado_devolucao, almoxarifado_estoque_nota, almoxarifado_produto_1, almoxarifado_produto_2, almoxarifado_produto_3, almoxarifado_produto_4, almoxarifado_produto_5, almoxarifado_produto_6, almoxarifado_produto_7, almoxarifado_produto_8, almoxarifado_produto_9, almoxarifado_produto_10, almoxarifado_padrao_recepcao, fornecedor_icms, fornecedor_frete, fornecedor_titulo_frete, fornecedor_import_frete, codigo_fornecedor_icmsst_ant, empenho_icms, empenho_frete, empenho_receber_de_frete, empenho_receber_fe_frete, objeto_custo_icms, objeto_custo_receber_frete, objeto_custo_icmsst_ant, multicte_objeto_custo, especie_titulo_icms, especie_titulo_meia_nota, sequencial_especie_tit_frete, especie_titulo_icmsst_ant, especie_cobranca_meia_nota, especie_cobranca_frete, id_especie_cobranca_remessa, id_especie_cobranca_padrao, codigo_indice_taxa_custo, codigo_indice_titulo_frete, codigo_baixa_devolucao, codigo_baixa_cancelamento_nota, tipo_baixa_compen_dev_receber, tipo_baixa_compen_dev_pagar, cfop_frete_de, cfop_frete_fe, cfop_nota_frete_de, cfop_nota_frete_fe, retencao_icms_frete_cfop, id_categoria_viagem, sequencial_tipo_despesa, id_tipo_despesa_pedagio, sequencial_tipo_despesa_descar, despesa_taxa_entrega, tipo_despesa_complemento, tabela_preco_estoque, sequencial_tabela_preco_re, codigo_instrucao_cancelamento, codigo_instrucao_cobranca, instrucao_cob_cancelamento, codigo_agente_receber_frete, codigo_representante, id_layout_testeira_recepcao, id_layout_tendal_recepcao, id_layout_etq_caminhao, id_layout_etq_carrinho, layout_etq_cliente_expedicao, id_layout_etiqueta_lote_recep, layout_cliente_carne_osso, conta_contabil_icmsst_ant, tipo_mov_armazenagem, tipo_mov_dev_armazem, tipo_movimentacao_importacao, tipo_mov_estoque_cancelamento, ocorrencia_pagar_cancelamento, especie_comissao_cancelamento, sequencial_condicao_pagto_re, emitente_id_entidade, id_auto_texto_tara_logistica, id_auto_texto_exped_logistica, id_auto_texto_safe_trace, id_auto_texto, id_auto_texto_sms, id_auto_texto_email_campanha, id_auto_texto_liberacao_preco, id_auto_texto_logistica, id_auto_texto_exped_fat_email, id_documento_termo_compromisso, id_api_integracao_sms, id_api_integracao_link_curto, id_integracao_api_multi_cte, id_api_carga_pathfind, id_api_carga_trafegus, id_api_apisul, conta_compensacao_dev, sequencial_tipo_cliente, id_cliente_tamanho, id_tipo_atendimento, id_cliente_metragem, id_cliente_funcionarios, id_publico_vendas, id_canal_vendas, id_cliente_niveis, id_tipo_cadastro, sequencial_regiao_venda, id_destino_recepcao, id_camara_separacao, id_setor_industria, id_motivo_bloqueio, multicte_conta_contabil, tipo_imposto_fundeinfra, numero_job_inadimplencia, numero_job_inatividade, numero_job_pontualidade, numero_job_maior_acumulo, numero_job_maior_exposicao, codigo_empresa_local, codigo_empresa_local_receber, empresa_local_icmsst_ant, hora_notificacao_lembrete_tit, hr_execucao_job_cancel_pedido, hora_bloqueio_inadimplencia, hora_bloqueio_inatividade, hr_execucao_job_pontualidade, hr_execucao_maior_acumulo, hr_execucao_maior_exposicao)
SELECT 100 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100000 + g, 100 + g, 100 + g, 100 + g, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25 FROM generate_series(1, 50) g;
-- The freight closing's e-mail text is a logistics one (process 5).
INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) SELECT 200000 + g, 'Auto texto de logística ' || g, 5 FROM generate_series(1, 50) g;
UPDATE vorta_ven.parametros SET id_auto_texto_logistica = 200000 + codigo_empresa - 100 WHERE codigo_empresa BETWEEN 101 AND 150;
-- One company has the seven scheduled jobs on, at the hour every company shares.
UPDATE vorta_ven.parametros
   SET notificar_titulo_vencendo = 1, cancelar_aut_pedidos = 1, ativa_politica_pontualidade = 1,
       processa_bloqueio_inatividade = 1, processa_bloqueio_automatico = 1, processa_maior_acumulo = 1,
       processa_maior_exposicao = 1, rotina_bloqueio_inadimplencia = 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA',
       quantidade_dias_desbloqueado = 30, ultima_compra_realizada = 90,
       -- Only the default blocking has its own job per company; the first save schedules the others.
       numero_job_cancel_pedido = NULL, numero_job_inatividade = NULL, numero_job_pontualidade = NULL,
       numero_job_maior_acumulo = NULL, numero_job_maior_exposicao = NULL
 WHERE codigo_empresa = 102;
COMMIT;
