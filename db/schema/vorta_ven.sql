-- Schema VORTA_VEN: sales: orders, items, load lists, parameters.
CREATE SCHEMA vorta_ven;

-- Order categories; a category with ATIVA = 0 is switched off.
CREATE TABLE vorta_ven.categoria_pedido (
    sequencial_categoria_pedido numeric PRIMARY KEY,
    ativa numeric(1) NOT NULL DEFAULT 1
);

-- Entities (clients, representatives, carriers); ATIVA 1 = active.
CREATE TABLE vorta_ven.entidade (
    id_entidade numeric PRIMARY KEY,
    ativa numeric(1)
);

-- Card payment links: what the outside-service clients read and write of
-- an order, its items and the card-transaction history.
CREATE TABLE IF NOT EXISTS vorta_ven.pedido (
    sequencial_pedido numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS numero_pedido numeric,
    ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
    ADD COLUMN IF NOT EXISTS data_entrega timestamp(0),
    ADD COLUMN IF NOT EXISTS data_alteracao timestamp(0),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS cartao_situacao varchar(1),
    ADD COLUMN IF NOT EXISTS id_link varchar(100),
    ADD COLUMN IF NOT EXISTS url_link varchar(500),
    ADD COLUMN IF NOT EXISTS order_number_link varchar(100),
    ADD COLUMN IF NOT EXISTS valor_pre_autorizacao numeric(15,2);

CREATE TABLE IF NOT EXISTS vorta_ven.item_pedido (
    sequencial_item_pedido numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
    ADD COLUMN IF NOT EXISTS codigo_produto numeric,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_peso numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_expedido numeric(15,3),
    ADD COLUMN IF NOT EXISTS valor_unitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS embalagem varchar(1);

CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_historico_transacao_cartao;
CREATE TABLE IF NOT EXISTS vorta_ven.historico_transacao_cartao (
    id_historico_transacao_cartao numeric PRIMARY KEY,
    sequencial_pedido numeric NOT NULL,
    operacao varchar(1),
    data timestamp(0),
    data_evento timestamp(0),
    vigencia_autorizacao timestamp(0),
    valor numeric(15,2),
    status numeric(2),
    bandeira varchar(50),
    codigo_autorizacao varchar(50),
    link_preautorizacao varchar(500)
);

-- Card payment links asked of the operator, written and committed before
-- the request: a link whose answer was never recorded on the order is found
-- again at the operator by its reference and settled before another is made.
-- SITUACAO: 'S' asked, 'R' recorded on the order, 'C' cancelled at the
-- operator, 'N' the operator has none.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_pedido_link_solicitacao;
CREATE TABLE IF NOT EXISTS vorta_ven.pedido_link_solicitacao (
    id_solicitacao numeric PRIMARY KEY,
    sequencial_pedido numeric NOT NULL,
    referencia varchar(64) NOT NULL UNIQUE,
    valor numeric(15,2),
    data_solicitacao timestamp(0) NOT NULL,
    situacao varchar(1) NOT NULL,
    id_link varchar(100),
    data_resolucao timestamp(0)
);
-- One request at a time per order, whichever station sends it.
CREATE UNIQUE INDEX IF NOT EXISTS pedido_link_solicitacao_aberta
    ON vorta_ven.pedido_link_solicitacao (sequencial_pedido) WHERE situacao = 'S';

-- Payment-link notifications the order package queues.
CREATE TABLE IF NOT EXISTS vorta_ven.notificacao_link_pgto (
    sequencial_pedido numeric NOT NULL,
    data timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- Registry check of a load list's clients: load lists, the order's load
-- list, clients and registry situation, and what the categories ask.
ALTER TABLE vorta_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS consulta_sit_cliente_sefaz numeric(1),
    ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.romaneio (
    sequencial_romaneio numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.romaneio ADD COLUMN IF NOT EXISTS local_expedicao varchar(1);
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
    ADD COLUMN IF NOT EXISTS local_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
    ADD COLUMN IF NOT EXISTS codigo_cliente_remessa numeric,
    ADD COLUMN IF NOT EXISTS situacao_sefaz_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS situacao_sefaz_remessa varchar(1);

-- Order list and header rules: the order with every column the list shows
-- and the header writes, its items, and the registers they join.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_pedido;
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_item_pedido;
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_ocorrencia_pedido;
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
    ADD COLUMN IF NOT EXISTS data_faturamento timestamp(0),
    ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
    ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
    ADD COLUMN IF NOT EXISTS codigo_representante numeric,
    ADD COLUMN IF NOT EXISTS comissao numeric(7,4),
    ADD COLUMN IF NOT EXISTS data_chegada timestamp(0),
    ADD COLUMN IF NOT EXISTS sequencial_cota numeric,
    ADD COLUMN IF NOT EXISTS sequencial_redespacho numeric,
    ADD COLUMN IF NOT EXISTS desconto_promocional numeric(15,6),
    ADD COLUMN IF NOT EXISTS desconto_concedido numeric(15,2),
    ADD COLUMN IF NOT EXISTS desconto_duplicata numeric(15,2),
    ADD COLUMN IF NOT EXISTS desconto_especial numeric(15,2),
    ADD COLUMN IF NOT EXISTS pedido_cliente varchar(30),
    ADD COLUMN IF NOT EXISTS preferencia_faturamento numeric,
    ADD COLUMN IF NOT EXISTS mercado varchar(1),
    ADD COLUMN IF NOT EXISTS valor_frete numeric(15,2),
    ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric,
    ADD COLUMN IF NOT EXISTS codigo_natureza_remessa numeric,
    ADD COLUMN IF NOT EXISTS usuario_digitacao varchar(30),
    ADD COLUMN IF NOT EXISTS forma_pedido varchar(1),
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
    ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar(30),
    ADD COLUMN IF NOT EXISTS tipo_frete varchar(1),
    ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric,
    ADD COLUMN IF NOT EXISTS id_secao_comercial numeric,
    ADD COLUMN IF NOT EXISTS ordem_carregamento numeric,
    ADD COLUMN IF NOT EXISTS pedido_plataforma numeric(1),
    ADD COLUMN IF NOT EXISTS id_equipe_venda numeric,
    ADD COLUMN IF NOT EXISTS situacao_sintegra varchar(1),
    ADD COLUMN IF NOT EXISTS sequencial_porto numeric,
    ADD COLUMN IF NOT EXISTS condicao_desconto_valor numeric(15,2),
    ADD COLUMN IF NOT EXISTS condicao_desconto_acrescer numeric(1),
    ADD COLUMN IF NOT EXISTS data_embarque timestamp(0),
    ADD COLUMN IF NOT EXISTS serie_reservado_nota varchar(5),
    ADD COLUMN IF NOT EXISTS numero_reservado_nota numeric,
    ADD COLUMN IF NOT EXISTS nota_devolucao varchar(30),
    ADD COLUMN IF NOT EXISTS obs_cont varchar(500),
    ADD COLUMN IF NOT EXISTS quantidade_prevista numeric(15,3),
    ADD COLUMN IF NOT EXISTS tipo_qtde_negociada varchar(1),
    ADD COLUMN IF NOT EXISTS distribuicao_rede numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
    ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric(1),
    ADD COLUMN IF NOT EXISTS reentrega numeric(1),
    ADD COLUMN IF NOT EXISTS origem varchar(1),
    ADD COLUMN IF NOT EXISTS fechado numeric(1),
    ADD COLUMN IF NOT EXISTS revalidar_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS data_criacao timestamp(0) DEFAULT compat.sysdate(),
    ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30) DEFAULT compat.session_user_upper(),
    ADD COLUMN IF NOT EXISTS usuario_alteracao varchar(30),
    ADD COLUMN IF NOT EXISTS codigo_empresa_movido numeric,
    ADD COLUMN IF NOT EXISTS situacao_movido varchar(1),
    ADD COLUMN IF NOT EXISTS id_contrato numeric,
    ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric,
    ADD COLUMN IF NOT EXISTS sequencial_pedido_origem numeric,
    ADD COLUMN IF NOT EXISTS percentual_faturamento varchar(10),
    ADD COLUMN IF NOT EXISTS percentual_recebimento varchar(10),
    ADD COLUMN IF NOT EXISTS observacao varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_nota varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_certificado varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_frete varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_pedido varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_nota_remessa varchar(4000);
-- The list searches one company by issue or invoicing date, by number and
-- by load list.
CREATE INDEX IF NOT EXISTS pedido_empresa_emissao ON vorta_ven.pedido (codigo_empresa, trunc(data_emissao));
CREATE INDEX IF NOT EXISTS pedido_empresa_faturamento ON vorta_ven.pedido (codigo_empresa, trunc(data_faturamento));
CREATE INDEX IF NOT EXISTS pedido_numero ON vorta_ven.pedido (numero_pedido);
CREATE INDEX IF NOT EXISTS pedido_romaneio ON vorta_ven.pedido (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS pedido_cliente ON vorta_ven.pedido (codigo_cliente);

ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
    ADD COLUMN IF NOT EXISTS quantidade_original numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_corte numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric(15,3),
    ADD COLUMN IF NOT EXISTS und_original varchar(10),
    ADD COLUMN IF NOT EXISTS expedido numeric(1),
    ADD COLUMN IF NOT EXISTS modo_embarque varchar(1);
-- An order's items; the columns the order list sums per order ride along,
-- so that the sums read the index alone.
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON vorta_ven.item_pedido (sequencial_pedido)
    INCLUDE (sequencial_produto, expedido, quantidade, quantidade_peso, quantidade_expedido, valor_unitario,
             modo_embarque, sequencial_item_pedido);

CREATE TABLE IF NOT EXISTS vorta_ven.produto (
    sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_produto numeric,
    ADD COLUMN IF NOT EXISTS descricao varchar(200),
    ADD COLUMN IF NOT EXISTS tipo_unidade varchar(1),
    ADD COLUMN IF NOT EXISTS unidade varchar(10),
    ADD COLUMN IF NOT EXISTS unidade_peso varchar(10),
    ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,4),
    ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric(15,4),
    ADD COLUMN IF NOT EXISTS codigo_grupo_icms numeric;

ALTER TABLE vorta_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS necessita_aprovacao varchar(1),
    ADD COLUMN IF NOT EXISTS informar_qtde_aux_mov_estoque numeric(1),
    ADD COLUMN IF NOT EXISTS permissao_empresa numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS retorno_benef_terceiro numeric(1),
    ADD COLUMN IF NOT EXISTS valida_suframa numeric(1),
    ADD COLUMN IF NOT EXISTS venda_exportacao_indireta numeric(1),
    ADD COLUMN IF NOT EXISTS gera_consistencia_entrada numeric(1),
    ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.categoria_pedido_representante (
    sequencial_categoria_pedido numeric NOT NULL,
    codigo_representante numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.categoria_pedido_cliente (
    sequencial_categoria_pedido numeric NOT NULL,
    codigo_cliente numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.categoria_pedido_empresa (
    sequencial_categoria_pedido numeric NOT NULL,
    codigo_empresa numeric NOT NULL
);

ALTER TABLE vorta_ven.entidade
    ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
    ADD COLUMN IF NOT EXISTS nome varchar(100),
    ADD COLUMN IF NOT EXISTS cep varchar(9);
CREATE UNIQUE INDEX IF NOT EXISTS entidade_codigo ON vorta_ven.entidade (codigo_entidade);

CREATE TABLE IF NOT EXISTS vorta_ven.tabela_preco (
    sequencial_tabela_preco numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS numero_tabela varchar(20),
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS codigo_indice numeric,
    ADD COLUMN IF NOT EXISTS tipo_preco varchar(2),
    ADD COLUMN IF NOT EXISTS variacao_unidade_vendida numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS vorta_ven.tabela_preco_representante (
    sequencial_tabela_preco numeric NOT NULL,
    codigo_representante numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.tabela_preco_condicao (
    sequencial_tabela_preco numeric NOT NULL,
    sequencial_condicao_pagamento numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.item_preco (
    sequencial_tabela_preco numeric NOT NULL,
    sequencial_produto numeric,
    sequencial_condicao_pagamento numeric
);
CREATE TABLE IF NOT EXISTS vorta_ven.ocorrencia_tabela_preco (
    sequencial_tabela_preco numeric NOT NULL,
    data timestamp(0),
    situacao varchar(1)
);

CREATE TABLE IF NOT EXISTS vorta_ven.condicao_pagamento (
    sequencial_condicao_pagamento numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.condicao_pagamento
    ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento numeric,
    ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS vorta_ven.parcela_condicao (
    sequencial_condicao_pagamento numeric NOT NULL,
    dias numeric
);

ALTER TABLE vorta_ven.romaneio
    ADD COLUMN IF NOT EXISTS expedido numeric(1),
    ADD COLUMN IF NOT EXISTS numero_lacre varchar(30);

-- Sales parameters of a company (the columns the order windows read).
CREATE TABLE IF NOT EXISTS vorta_ven.parametros (
    codigo_empresa numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS sq_pedido varchar(100),
    ADD COLUMN IF NOT EXISTS utiliza_ordem_carregamento numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_limite_credito_rpl numeric(1),
    ADD COLUMN IF NOT EXISTS consulta_sintegra numeric(1),
    ADD COLUMN IF NOT EXISTS consulta_sintegra_marchant numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_frete_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS dias_maximo_entrega numeric,
    ADD COLUMN IF NOT EXISTS tipo_dias_maximo_entrega varchar(1),
    ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric(1),
    ADD COLUMN IF NOT EXISTS filtro_digitacao_pedido varchar(1),
    ADD COLUMN IF NOT EXISTS filtro_categoria_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS validar_tipo_frete_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS altera_comissao_item_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric,
    ADD COLUMN IF NOT EXISTS emitir_alerta_pedido_pendente numeric(1),
    ADD COLUMN IF NOT EXISTS emitir_alert_pedido_dt_futura numeric(1),
    ADD COLUMN IF NOT EXISTS cancelar_aut_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS dias_cancelamento_pedido numeric,
    ADD COLUMN IF NOT EXISTS busca_especie_cobranca_venda numeric(1),
    ADD COLUMN IF NOT EXISTS ped_exibir_obs_corpo numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_estoque_reservado numeric(1),
    ADD COLUMN IF NOT EXISTS ped_exibir_obs_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS id_especie_cobranca_padrao numeric,
    ADD COLUMN IF NOT EXISTS item_pedido_abaixo_tabela numeric(1),
    ADD COLUMN IF NOT EXISTS validar_duplicidade_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_proxy numeric(1),
    ADD COLUMN IF NOT EXISTS proxy varchar(100),
    ADD COLUMN IF NOT EXISTS porta_internet numeric,
    ADD COLUMN IF NOT EXISTS usuario_sintegra varchar(100),
    ADD COLUMN IF NOT EXISTS senha_sintegra varchar(100),
    ADD COLUMN IF NOT EXISTS host varchar(200),
    ADD COLUMN IF NOT EXISTS frete_padrao varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_nome_cliente varchar(1),
    ADD COLUMN IF NOT EXISTS expedicao_manual_simplificada numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_excecao_agente_can (
    codigo_empresa numeric NOT NULL,
    codigo_representante numeric NOT NULL,
    dias_cancelamento numeric
);

CREATE TABLE IF NOT EXISTS vorta_ven.equipe_venda (
    id_equipe_venda numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.equipe_venda
    ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
    ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS vorta_ven.equipe_venda_usuario (
    id_equipe_venda numeric NOT NULL,
    username varchar(30) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.equipe_venda_membro (
    id_equipe_venda numeric NOT NULL,
    codigo_entidade numeric NOT NULL
);

CREATE TABLE IF NOT EXISTS vorta_ven.ocorrencia_pedido (
    id_ocorrencia_pedido numeric PRIMARY KEY,
    sequencial_pedido numeric,
    codigo_empresa numeric,
    data_ult_alteracao timestamp(0),
    status_pedido numeric,
    usuario_ult_alt_pedido varchar(30),
    status_faturamento numeric,
    data_pedido timestamp(0)
);
-- Export orders have a container.
CREATE TABLE IF NOT EXISTS vorta_ven.container (
    sequencial_pedido numeric NOT NULL
);
CREATE INDEX IF NOT EXISTS container_pedido ON vorta_ven.container (sequencial_pedido);
CREATE TABLE IF NOT EXISTS vorta_ven.boletim_pedido_refaturado (
    sequencial_pedido numeric NOT NULL,
    id_boletim_ocorrencia_dev numeric
);
CREATE TABLE IF NOT EXISTS vorta_ven.distribuicao_pedido (
    id_distribuicao_pedido numeric PRIMARY KEY,
    sequencial_pedido numeric
);
CREATE TABLE IF NOT EXISTS vorta_ven.item_distribuicao_pedido (
    id_distribuicao_pedido numeric,
    sequencial_pedido numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.pedido_distribuicao_rede (
    sequencial_item_pedido numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.porto (
    sequencial_porto numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_ven.secao_comercial_cliente (
    id_secao_comercial numeric NOT NULL,
    codigo_cliente numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.condicao_desconto (
    codigo_empresa numeric,
    codigo_cliente numeric,
    codigo_representante numeric,
    id_especie_cobranca numeric,
    sequencial_condicao_pagamento numeric,
    id_secao_comercial numeric,
    incluir_rede numeric(1),
    desconto_financeiro numeric(15,2),
    desconto_financeiro_acrescido numeric(1),
    desconto_instrucao numeric(15,2),
    desconto_instrucao_acrescido numeric(1)
);
CREATE TABLE IF NOT EXISTS vorta_ven.grupo_icms (
    codigo_grupo_icms numeric PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS vorta_ven.item_grupo_icms (
    codigo_grupo_icms numeric NOT NULL,
    destino varchar(2),
    sequencial_categoria_pedido numeric
);
CREATE TABLE IF NOT EXISTS vorta_ven.retorno_roteirizador_pedido (
    id_retorno_roteirizador_pedido numeric PRIMARY KEY,
    id_retorno_roteirizador numeric,
    sequencial_pedido numeric,
    codigo_empresa numeric
);

-- Order detail: the header fields' registers (categories with their
-- relations, price tables, sections, ports, sales teams), the delivery
-- history, the credit requests and the replicated credit history.
ALTER TABLE vorta_ven.entidade
    ADD COLUMN IF NOT EXISTS fantasia varchar(100),
    ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20);
CREATE OR REPLACE VIEW vorta_ven.v_entidade AS
    SELECT id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, cep, ativa FROM vorta_ven.entidade;
ALTER TABLE vorta_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS sub_operacao varchar(5),
    ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric(1),
    ADD COLUMN IF NOT EXISTS bloqueio_por_limite numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_cota_estoque numeric(1),
    ADD COLUMN IF NOT EXISTS consulta_sit_cliente_sefaz numeric(1),
    ADD COLUMN IF NOT EXISTS faturamento_produto_falta numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_numeracao_nf_reservada numeric(1),
    ADD COLUMN IF NOT EXISTS categoria_default numeric(1),
    ADD COLUMN IF NOT EXISTS tolerancia numeric(7,2);
ALTER TABLE vorta_ven.categoria_pedido_representante ADD COLUMN IF NOT EXISTS "default" numeric(1);
ALTER TABLE vorta_ven.categoria_pedido_cliente ADD COLUMN IF NOT EXISTS "default" numeric(1);
ALTER TABLE vorta_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_qtde_negociada varchar(1);
ALTER TABLE vorta_ven.equipe_venda_membro ADD COLUMN IF NOT EXISTS codigo_representante numeric;
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS cota_estoque_segmentar varchar(1),
    ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar(10),
    ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.secao_comercial (
    id_secao_comercial numeric PRIMARY KEY,
    descricao varchar(100)
);
ALTER TABLE vorta_ven.secao_comercial_cliente ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric;
ALTER TABLE vorta_ven.porto ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE vorta_ven.pedido_distribuicao_rede ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;
CREATE TABLE IF NOT EXISTS vorta_ven.motivo_devolucao_venda (
    codigo_motivo numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_ven.boletim_ocorrencia_dev (
    id_boletim_ocorrencia_dev numeric PRIMARY KEY,
    sequencial_pedido numeric,
    codigo_motivo numeric,
    operacao varchar(1),
    observacao varchar(500),
    usuario varchar(30)
);
CREATE TABLE IF NOT EXISTS vorta_ven.controle_pedido_entregas (
    sequencial_pedido numeric NOT NULL,
    id_boletim_ocorrencia_dev numeric,
    sequencial_romaneio numeric,
    data timestamp(0)
);
CREATE TABLE IF NOT EXISTS vorta_ven.permissao_analise_credito (
    usuario varchar(30) NOT NULL,
    solicitar_credito numeric(1)
);
CREATE TABLE IF NOT EXISTS vorta_ven.historico_limite_credito_rpl (
    id_historico_limite_credito numeric PRIMARY KEY,
    codigo_cliente numeric NOT NULL,
    data_atualizacao timestamp(0),
    valor_credito_total numeric(15,2),
    valor_debito_financeiro numeric(15,2),
    valor_debito_pedidos_pendentes numeric(15,2),
    valor_disponivel numeric(15,2),
    observacao varchar(200),
    situacao numeric(1)
);

-- The network credit history of a client, refreshed from the head office;
-- commits its own work. Tests steer it through the table below: the answer
-- for P_ATUALIZOU of each attempt of a client, and whether it fails.
CREATE TABLE IF NOT EXISTS vorta_ven.atualiza_hist_credito_tentativa (
    codigo_cliente numeric NOT NULL,
    tentativa numeric NOT NULL,
    atualizou numeric(1) NOT NULL DEFAULT 1,
    falha varchar(200),
    PRIMARY KEY (codigo_cliente, tentativa)
);
CREATE TABLE IF NOT EXISTS vorta_ven.atualiza_hist_credito_chamada (
    codigo_cliente numeric,
    empresa_local numeric,
    momento timestamp DEFAULT clock_timestamp()
);
CREATE OR REPLACE FUNCTION vorta_ven.atualiza_hist_credito_cliente(
    p_codigo_cliente numeric, p_empresa_local numeric, p_atualizou numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    v_tentativa numeric;
    v_resposta record;
BEGIN
    SELECT count(*) + 1 INTO v_tentativa FROM vorta_ven.atualiza_hist_credito_chamada
     WHERE codigo_cliente = p_codigo_cliente;
    INSERT INTO vorta_ven.atualiza_hist_credito_chamada (codigo_cliente, empresa_local)
    VALUES (p_codigo_cliente, p_empresa_local);
    SELECT * INTO v_resposta FROM vorta_ven.atualiza_hist_credito_tentativa
     WHERE codigo_cliente = p_codigo_cliente AND tentativa = v_tentativa;
    IF FOUND AND v_resposta.falha IS NOT NULL THEN
        RAISE EXCEPTION 'ORA-20010: %', v_resposta.falha;
    END IF;
    RETURN CASE WHEN FOUND THEN v_resposta.atualizou ELSE 1 END;
END;
$$;

-- Certificate and guide printing: products and their certificate
-- composition, the invoice items and their batches, the order items'
-- production batches, the load list's vehicle and seal, the company's print
-- parameters, and the items typed for a stand-alone certificate.
CREATE TABLE IF NOT EXISTS vorta_ven.produto (
    sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_produto numeric,
    ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(200),
    ADD COLUMN IF NOT EXISTS descricao_certificado varchar(200),
    ADD COLUMN IF NOT EXISTS especie_volume varchar(30),
    ADD COLUMN IF NOT EXISTS embalagem varchar(30),
    ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric(15,3),
    ADD COLUMN IF NOT EXISTS sif numeric,
    ADD COLUMN IF NOT EXISTS comestivel numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.composicao_certificado (
    sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.composicao_certificado
    ADD COLUMN IF NOT EXISTS descricao varchar(200),
    ADD COLUMN IF NOT EXISTS fator_quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentual_peso numeric(7,4),
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentual numeric(7,4);
CREATE TABLE IF NOT EXISTS vorta_ven.item_saida_produto (
    id_item_saida_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_saida_produto
    ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric,
    ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS peso numeric(15,3);
CREATE TABLE IF NOT EXISTS vorta_ven.item_saida_produto_lote (
    id_item_saida_produto_lote numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_saida_produto_lote
    ADD COLUMN IF NOT EXISTS id_item_saida_produto numeric,
    ADD COLUMN IF NOT EXISTS peso numeric(15,3);
CREATE TABLE IF NOT EXISTS vorta_ven.item_pedido_lote (
    id_item_pedido_lote numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_pedido_lote ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric;
ALTER TABLE vorta_ven.pedido ADD COLUMN IF NOT EXISTS observacao_certificado varchar(4000);
ALTER TABLE vorta_ven.romaneio
    ADD COLUMN IF NOT EXISTS codigo_veiculo numeric,
    ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
    ADD COLUMN IF NOT EXISTS placa_carreta varchar(10),
    ADD COLUMN IF NOT EXISTS placa_carreta2 varchar(10),
    ADD COLUMN IF NOT EXISTS data_saida timestamp(0),
    ADD COLUMN IF NOT EXISTS numero_lacre varchar(60);
CREATE TABLE IF NOT EXISTS vorta_ven.parametros (
    codigo_empresa numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS imprime_dados_certificado numeric(1),
    ADD COLUMN IF NOT EXISTS soma_frete_nota numeric(1);
-- The stand-alone certificate's items, each session its own.
CREATE TABLE IF NOT EXISTS vorta_ven.temp_certificado_avulsa_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    sequencial_produto numeric,
    peso numeric(15,3),
    volume numeric(15,3),
    natureza varchar(30)
);
CREATE OR REPLACE VIEW vorta_ven.temp_certificado_avulsa AS
    SELECT sequencial_produto, peso, volume, natureza
      FROM vorta_ven.temp_certificado_avulsa_rows
     WHERE sessao = compat.session_key()
    WITH CHECK OPTION;

-- Order items as the item entry writes them, the product's line and the
-- lines released to each representative.
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar(1),
    ADD COLUMN IF NOT EXISTS valor_unitario_tabela numeric(15,4),
    ADD COLUMN IF NOT EXISTS valor_unitario_minimo numeric(15,4),
    ADD COLUMN IF NOT EXISTS acrescimo_financeiro numeric(15,4),
    ADD COLUMN IF NOT EXISTS desconto numeric(7,2),
    ADD COLUMN IF NOT EXISTS preco_custo numeric(15,4),
    ADD COLUMN IF NOT EXISTS peso_minimo_expedicao numeric(15,3),
    ADD COLUMN IF NOT EXISTS peso_minimo_negociado numeric(15,3),
    ADD COLUMN IF NOT EXISTS comissao numeric(7,4),
    ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric(1),
    ADD COLUMN IF NOT EXISTS desativar_contrato numeric(1),
    ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric(15,4),
    ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
    ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric,
    ADD COLUMN IF NOT EXISTS rotulo varchar(30),
    ADD COLUMN IF NOT EXISTS data_validade date,
    ADD COLUMN IF NOT EXISTS observacao varchar(4000);
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
    ADD COLUMN IF NOT EXISTS codigo_material numeric;
CREATE TABLE IF NOT EXISTS vorta_ven.linha_representante (
    sequencial_linha numeric NOT NULL,
    codigo_representante numeric NOT NULL,
    desconto numeric(7,2)
);
CREATE TABLE IF NOT EXISTS vorta_ven.item_pedido_exportacao (
    sequencial_item_pedido numeric NOT NULL
);
-- Order printing: the printed mark.
ALTER TABLE vorta_ven.pedido ADD COLUMN IF NOT EXISTS impresso numeric(1) DEFAULT 0;
-- The day's sales availability of the products, by sales region and by sales team.
CREATE TABLE IF NOT EXISTS vorta_ven.disponibilidade_venda (
    id_disponibilidade_venda numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    data date NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.disponibilidade_produto (
    id_disponibilidade_produto numeric PRIMARY KEY,
    id_disponibilidade_venda numeric NOT NULL,
    sequencial_produto numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.disponibilidade_regiao (
    id_disponibilidade_produto numeric NOT NULL,
    sequencial_regiao_venda numeric NOT NULL,
    quantidade_inicial numeric,
    quantidade_realocada numeric,
    quantidade_vendida numeric
);
CREATE TABLE IF NOT EXISTS vorta_ven.disponibilidade_equipe_venda (
    id_disponibilidade_produto numeric NOT NULL,
    id_equipe_venda numeric NOT NULL,
    quantidade_inicial numeric,
    quantidade_realocada numeric,
    quantidade_vendida numeric
);

-- Confirmation logins and small order dialogs: the reason a card
-- transaction gives and what its codes mean.
ALTER TABLE vorta_ven.historico_transacao_cartao ADD COLUMN IF NOT EXISTS motivo varchar(20);
CREATE TABLE IF NOT EXISTS vorta_ven.motivo_autorizacao_pagamento (
    codigo_resposta varchar(20) PRIMARY KEY,
    significado varchar(500)
);

-- Load lists: the list and its expedition, the order's place and loading
-- position on it, who put it there, the items' weights, the routing
-- systems' hold on an order, and the weight of an order's items.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_romaneio;
ALTER TABLE vorta_ven.romaneio
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS data timestamp(0),
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
    ADD COLUMN IF NOT EXISTS usuario_visto varchar(30),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric,
    ADD COLUMN IF NOT EXISTS codigo_modalidade_frete varchar(10),
    ADD COLUMN IF NOT EXISTS observacoes varchar(4000);
ALTER TABLE vorta_ven.romaneio ALTER COLUMN expedido SET DEFAULT 0;
CREATE INDEX IF NOT EXISTS romaneio_usuario ON vorta_ven.romaneio (usuario_visto, expedido);
CREATE TABLE IF NOT EXISTS vorta_ven.item_romaneio (
    id_item_romaneio numeric PRIMARY KEY,
    sequencial_romaneio numeric NOT NULL
);
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS usuario_inclusao_romaneio varchar(30),
    ADD COLUMN IF NOT EXISTS data_inclusao_romaneio timestamp(0);
ALTER TABLE vorta_ven.categoria_pedido ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric;
ALTER TABLE vorta_ven.parametros ADD COLUMN IF NOT EXISTS utiliza_ordem_entrega numeric(1);
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(10),
    ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar(10),
    ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,4);
ALTER TABLE vorta_ven.entidade ADD COLUMN IF NOT EXISTS bairro varchar(100);
CREATE TABLE IF NOT EXISTS vorta_ven.pedido_integracao (
    sequencial_pedido numeric PRIMARY KEY,
    situacao_integracao varchar(1)
);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON vorta_ven.item_pedido_lote (sequencial_item_pedido);

-- Kilograms of an order's items: those sold by weight ('P') count their
-- quantity, the others the product's gross weight times the quantity.
CREATE OR REPLACE FUNCTION vorta_ven.calcula_peso_itens_pedido(p_sequencial_pedido numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(coalesce(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade
                                      ELSE p.peso_bruto * i.quantidade END, 0)), 0)
      FROM vorta_ven.item_pedido i
      LEFT JOIN vorta_ven.produto p ON p.sequencial_produto = i.sequencial_produto
     WHERE i.sequencial_pedido = p_sequencial_pedido
$$;

-- Price release: the releases of a company, the release bands and the users
-- who hold them, the item prices of a table with their quantity bands (read
-- through V_TABELA_PRECO_VARIACAO) and the surcharge and discount limit of a
-- table's payment condition.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_liberacao_preco;
CREATE TABLE IF NOT EXISTS vorta_ven.liberacao_preco (
    id_liberacao_preco numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    codigo_cliente numeric,
    codigo_representante numeric,
    sequencial_tabela_preco numeric,
    sequencial_condicao_pagamento numeric,
    sequencial_produto numeric,
    preco_anterior numeric(15,4),
    preco_liberado numeric(15,4),
    data_vencimento timestamp(0),
    comissao numeric(7,4),
    altera_comissao numeric(1),
    preco_custo_anterior numeric(15,4),
    preco_custo_liberado numeric(15,4),
    altera_preco_custo numeric(1),
    venda_liberada numeric(1),
    liberado_preco_fora_alcada numeric(1),
    peso_minimo_liberacao numeric(15,3),
    rede numeric(1),
    sequencial_item_pedido numeric,
    usuario varchar(30)
);
CREATE INDEX IF NOT EXISTS liberacao_preco_empresa ON vorta_ven.liberacao_preco (codigo_empresa, data_vencimento);
CREATE TABLE IF NOT EXISTS vorta_ven.faixa_liberacao_preco (
    id_faixa_liberacao_preco numeric PRIMARY KEY,
    percentual_minimo numeric(15,4),
    percentual_maximo numeric(15,4),
    tipo_faixa varchar(1)
);
CREATE TABLE IF NOT EXISTS vorta_ven.faixa_liberacao_preco_user (
    id_faixa_liberacao_preco numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
ALTER TABLE vorta_ven.tabela_preco_condicao
    ADD COLUMN IF NOT EXISTS acrescimo numeric(7,4),
    ADD COLUMN IF NOT EXISTS precisao integer,
    ADD COLUMN IF NOT EXISTS limite_desconto numeric(7,4);
ALTER TABLE vorta_ven.item_preco
    ADD COLUMN IF NOT EXISTS preco numeric(15,4),
    ADD COLUMN IF NOT EXISTS preco_custo numeric(15,4),
    ADD COLUMN IF NOT EXISTS permite_desconto numeric(1),
    ADD COLUMN IF NOT EXISTS desconto numeric(7,4),
    ADD COLUMN IF NOT EXISTS venda_liberada numeric(1),
    ADD COLUMN IF NOT EXISTS faixa1 numeric(15,3),
    ADD COLUMN IF NOT EXISTS faixa2 numeric(15,3),
    ADD COLUMN IF NOT EXISTS faixa3 numeric(15,3),
    ADD COLUMN IF NOT EXISTS faixa4 numeric(15,3),
    ADD COLUMN IF NOT EXISTS faixa5 numeric(15,3),
    ADD COLUMN IF NOT EXISTS faixa6 numeric(15,3),
    ADD COLUMN IF NOT EXISTS desconto_faixa numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_faixa2 numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_faixa3 numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_faixa4 numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_faixa5 numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_faixa6 numeric(7,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa numeric(15,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa2 numeric(15,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa3 numeric(15,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa4 numeric(15,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa5 numeric(15,4),
    ADD COLUMN IF NOT EXISTS vlr_desconto_faixa6 numeric(15,4);
-- A product's price in a table: the item price of the table's own row (the
-- row without payment condition first), with the table's quantity flag.
CREATE OR REPLACE VIEW vorta_ven.v_tabela_preco_variacao AS
    SELECT DISTINCT ON (ip.sequencial_tabela_preco, ip.sequencial_produto)
           ip.sequencial_tabela_preco, ip.sequencial_produto, ip.preco, ip.preco_custo, ip.permite_desconto,
           ip.desconto, ip.venda_liberada, t.variacao_unidade_vendida,
           ip.faixa1, ip.faixa2, ip.faixa3, ip.faixa4, ip.faixa5, ip.faixa6,
           ip.desconto_faixa, ip.desconto_faixa2, ip.desconto_faixa3, ip.desconto_faixa4, ip.desconto_faixa5,
           ip.desconto_faixa6,
           ip.vlr_desconto_faixa, ip.vlr_desconto_faixa2, ip.vlr_desconto_faixa3, ip.vlr_desconto_faixa4,
           ip.vlr_desconto_faixa5, ip.vlr_desconto_faixa6
      FROM vorta_ven.item_preco ip
      JOIN vorta_ven.tabela_preco t ON t.sequencial_tabela_preco = ip.sequencial_tabela_preco
     WHERE ip.sequencial_produto IS NOT NULL
     ORDER BY ip.sequencial_tabela_preco, ip.sequencial_produto, ip.sequencial_condicao_pagamento NULLS FIRST;
ALTER TABLE vorta_ven.condicao_desconto ADD COLUMN IF NOT EXISTS sequencial_especie_cobranca numeric;

-- Item entry: what the item window reads of products, tables, parameters
-- and FIFO campaigns.
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_material numeric,
    ADD COLUMN IF NOT EXISTS tipo_unidade_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS forma_expedicao_padrao varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_classificacao varchar(3),
    ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.tipo_tabela (
    id_tipo_tabela numeric PRIMARY KEY,
    permitir_alterar_preco numeric(1)
);
ALTER TABLE vorta_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS id_tipo_tabela numeric,
    ADD COLUMN IF NOT EXISTS tipo_qtde_negociada varchar(1),
    ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0;
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS almoxarifado_padrao numeric,
    ADD COLUMN IF NOT EXISTS habilita_criterio_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.usuario_forma_expedicao (
    usuario varchar(30) NOT NULL,
    codigo_empresa numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.tipo_comissao (
    id_tipo_comissao numeric PRIMARY KEY,
    composicao varchar(1)
);
CREATE TABLE IF NOT EXISTS vorta_ven.devolucao_pedido (
    id_devolucao_pedido numeric PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS vorta_ven.devolucao_pedido_refaturado (
    id_devolucao_pedido numeric NOT NULL,
    sequencial_pedido numeric NOT NULL
);
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS trava_qtde_item_refaturado numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_item_pedido_cliente numeric,
    ADD COLUMN IF NOT EXISTS codigo_produto_cliente varchar(60),
    ADD COLUMN IF NOT EXISTS quantidade_auxiliar numeric(15,3),
    ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar(10);

-- Cuts of order items: what was cut, taken back or discarded, by whom and why.
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS quantidade_resgatada numeric(15,3),
    ADD COLUMN IF NOT EXISTS data_corte timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_corte varchar(30),
    ADD COLUMN IF NOT EXISTS justificativa_corte varchar(100),
    ADD COLUMN IF NOT EXISTS data_descarte timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_descarte varchar(30);

-- Cancelling an order: the reasons (1 is the system's own, for a moved order).
CREATE TABLE IF NOT EXISTS vorta_ven.motivo_cancelamento (
    sequencial_motivo_cancelamento numeric PRIMARY KEY,
    descricao varchar(100) NOT NULL
);
INSERT INTO vorta_ven.motivo_cancelamento VALUES (1, 'PEDIDO MOVIDO DE EMPRESA') ON CONFLICT DO NOTHING;
ALTER TABLE vorta_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_motivo_cancelamento numeric;

-- Order printing: the category's print model ('B' for the tax-detailed
-- report) and the ICMS rules with their rates.
ALTER TABLE vorta_ven.categoria_pedido ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar(1);
ALTER TABLE vorta_ven.item_grupo_icms
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
    ADD COLUMN IF NOT EXISTS aliquota_icms numeric(7,4),
    ADD COLUMN IF NOT EXISTS aliquota_ipi numeric(7,4);
ALTER TABLE vorta.config_vorta ADD COLUMN IF NOT EXISTS recupera_ipi numeric(1) DEFAULT 0;
ALTER TABLE vorta_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS desconto_suframa numeric(7,4);


-- Item window tabs: expedition criteria, product composition, box and
-- pallet reservations, export lines and the pallets' separation occurrences.
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS principal numeric(1),
    ADD COLUMN IF NOT EXISTS tempo_incubacao numeric,
    ADD COLUMN IF NOT EXISTS forma_movimentacao varchar(1);
ALTER TABLE vorta_ven.parametros ADD COLUMN IF NOT EXISTS id_camara_separacao numeric;
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_criterio_expedicao;
CREATE TABLE IF NOT EXISTS vorta_ven.criterio_expedicao (
    id_criterio_expedicao numeric PRIMARY KEY,
    sequencial_item_pedido numeric NOT NULL,
    data_inicial timestamp(0),
    data_final timestamp(0),
    quantidade numeric(15,3),
    usuario_criacao varchar(30),
    automatico numeric(1) DEFAULT 0,
    numero_lote varchar(30),
    criterio varchar(1)
);
CREATE INDEX IF NOT EXISTS criterio_expedicao_item ON vorta_ven.criterio_expedicao (sequencial_item_pedido);
-- What one unit of a product holds (a box of two trays counts two).
CREATE TABLE IF NOT EXISTS vorta_ven.composicao (
    sequencial_produto numeric NOT NULL,
    sequencial_produto_composicao numeric,
    quantidade numeric(15,4)
);
-- An active reservation (not cancelled) holds its box or pallet alone: two
-- workstations cannot reserve the same one.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_item_reserva_caixa;
CREATE TABLE IF NOT EXISTS vorta_ven.item_reserva_caixa (
    id_item_reserva_caixa numeric PRIMARY KEY DEFAULT nextval('vorta_ven.sq_item_reserva_caixa'),
    sequencial_item_pedido numeric NOT NULL,
    id_lote_entrada numeric NOT NULL,
    data_reserva timestamp(0),
    usuario_reserva varchar(30),
    id_lote_separacao_leitura numeric,
    data_cancelamento timestamp(0),
    usuario_cancelamento varchar(30)
);
CREATE UNIQUE INDEX IF NOT EXISTS item_reserva_caixa_ativa
    ON vorta_ven.item_reserva_caixa (id_lote_entrada) WHERE data_cancelamento IS NULL;
CREATE INDEX IF NOT EXISTS item_reserva_caixa_item ON vorta_ven.item_reserva_caixa (sequencial_item_pedido);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_item_reserva_pallet;
CREATE TABLE IF NOT EXISTS vorta_ven.item_reserva_pallet (
    id_item_reserva_pallet numeric PRIMARY KEY DEFAULT nextval('vorta_ven.sq_item_reserva_pallet'),
    sequencial_item_pedido numeric NOT NULL,
    id_pallet numeric NOT NULL,
    data_reserva timestamp(0),
    usuario_reserva varchar(30),
    id_lote_separacao_leitura numeric,
    data_cancelamento timestamp(0),
    usuario_cancelamento varchar(30),
    quantidade_reservada numeric(15,3)
);
CREATE UNIQUE INDEX IF NOT EXISTS item_reserva_pallet_ativa
    ON vorta_ven.item_reserva_pallet (id_pallet) WHERE data_cancelamento IS NULL;
CREATE INDEX IF NOT EXISTS item_reserva_pallet_item ON vorta_ven.item_reserva_pallet (sequencial_item_pedido);
CREATE TABLE IF NOT EXISTS vorta_ven.lote_separacao_ocorrencia (
    id_lote_separacao_ocorrencia numeric PRIMARY KEY,
    id_pallet numeric,
    data_estorno timestamp(0)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_item_pedido_exportacao;
ALTER TABLE vorta_ven.item_pedido_exportacao
    ADD COLUMN IF NOT EXISTS id_item_pedido_exportacao numeric,
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric,
    ADD COLUMN IF NOT EXISTS codigo_material numeric,
    ADD COLUMN IF NOT EXISTS quantidade_exportada numeric,
    ADD COLUMN IF NOT EXISTS numero_re varchar(30);
CREATE UNIQUE INDEX IF NOT EXISTS item_pedido_exportacao_id
    ON vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao);
-- The item's sales order, slaughter destination, invoicing criterion and
-- drawback number, and the sales orders (contracts) with their products.
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS id_ordem_venda numeric,
    ADD COLUMN IF NOT EXISTS id_destino_abate numeric,
    ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric,
    ADD COLUMN IF NOT EXISTS quantidade_faturamento numeric(15,3),
    ADD COLUMN IF NOT EXISTS valor_unitario_faturamento numeric(15,4),
    ADD COLUMN IF NOT EXISTS numero_drawnback varchar(30);
CREATE TABLE IF NOT EXISTS vorta_ven.ordem_venda (
    id_ordem_venda numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_ven.ordem_venda_item (
    id_ordem_venda numeric NOT NULL,
    sequencial_produto numeric NOT NULL
);


-- Network distribution of an order: one row per item, fifty store columns
-- (a column is in use when it holds a client) and the quantity of each.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_pedido_distribuicao_rede;
ALTER TABLE vorta_ven.pedido_distribuicao_rede
    ADD COLUMN IF NOT EXISTS id_pedido_distribuicao_rede numeric;
DO $$
BEGIN
    FOR n IN 1..50 LOOP
        EXECUTE format('ALTER TABLE vorta_ven.pedido_distribuicao_rede'
                       ' ADD COLUMN IF NOT EXISTS codigo_cliente_%s numeric,'
                       ' ADD COLUMN IF NOT EXISTS quantidade_%s numeric(15,3)', n, n);
    END LOOP;
END
$$;
CREATE UNIQUE INDEX IF NOT EXISTS pedido_distribuicao_rede_item
    ON vorta_ven.pedido_distribuicao_rede (sequencial_item_pedido);

-- FIFO campaigns of a company: their validity, products, representatives
-- and price tables.
CREATE TABLE IF NOT EXISTS vorta_ven.campanha_fifo (
    id_campanha_fifo numeric PRIMARY KEY,
    descricao varchar(100),
    codigo_empresa numeric NOT NULL,
    data_vigencia_inicial date NOT NULL,
    data_vigencia_final date NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.campanha_fifo_item (
    id_campanha_fifo numeric NOT NULL,
    sequencial_produto numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.campanha_fifo_representante (
    id_campanha_fifo numeric NOT NULL,
    codigo_representante numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_ven.campanha_fifo_tabela_preco (
    id_campanha_fifo numeric NOT NULL,
    sequencial_tabela_preco numeric NOT NULL
);

-- Sales parameters: the sales registers its descriptions read.
CREATE TABLE IF NOT EXISTS vorta_ven.canal_vendas (
    id_canal_vendas numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_ven.destino_recepcao_produto (
    id_destino_recepcao_produto numeric PRIMARY KEY,
    codigo_destino numeric,
    descricao varchar(100),
    id_camara numeric,
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_ven.layout_exp (
    id_layout_exp numeric PRIMARY KEY,
    descricao varchar(100),
    novo_layout numeric(1) DEFAULT 0,
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_ven.publico_vendas (
    id_publico_vendas numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_ven.tipo_atendimento (
    id_tipo_atendimento numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_ven.transportadora (
    sequencial_transportadora numeric PRIMARY KEY,
    id_entidade numeric,
    razao_social varchar(100),
    gerar_conhecimento_transporte numeric(1) DEFAULT 0
);
-- The supplier of the anticipated ICMS-ST title for each destination state:
-- at most one per state and company.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.seq_parametros_fornecedor_uf;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_fornecedor_uf (
    id_parametros_fornecedor_uf numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    uf varchar(2) NOT NULL,
    codigo_fornecedor numeric NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS parametros_fornecedor_uf_estado
    ON vorta_ven.parametros_fornecedor_uf (codigo_empresa, uf);
ALTER TABLE vorta_ven.tabela_preco ADD COLUMN IF NOT EXISTS codigo_tabela_preco numeric;

-- The sales-parameters row as the parameters editor reads and writes it.
-- Options are 0/1, one-letter codes text, hours fractions of a day.
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS percentual_limite_troca numeric,
    ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric,
    ADD COLUMN IF NOT EXISTS bloqueio_tabela_preco numeric(1),
    ADD COLUMN IF NOT EXISTS almoxarifado_padrao numeric,
    ADD COLUMN IF NOT EXISTS pedido_troca_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_peso_minimo numeric(1),
    ADD COLUMN IF NOT EXISTS altera_comissao_item_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_custo_tabela numeric(1),
    ADD COLUMN IF NOT EXISTS exibe_obs_do_cliente_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS desconto_abatimento_boleto numeric(1),
    ADD COLUMN IF NOT EXISTS atualiza_preco_margem_comissao numeric(1),
    ADD COLUMN IF NOT EXISTS condicao_desconto varchar(1),
    ADD COLUMN IF NOT EXISTS utiliza_conta_corrente_acordo numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_inf_horario_recebimento numeric(1),
    ADD COLUMN IF NOT EXISTS limita_data_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS dias_data_romaneio numeric,
    ADD COLUMN IF NOT EXISTS ativa_controle_log_etiqueta numeric(1),
    ADD COLUMN IF NOT EXISTS categoria_transferencia numeric,
    ADD COLUMN IF NOT EXISTS transportadora_transferencia numeric,
    ADD COLUMN IF NOT EXISTS categoria_entrada numeric,
    ADD COLUMN IF NOT EXISTS obrig_inf_adic_pre_cadastro numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_email_precadastro numeric(1),
    ADD COLUMN IF NOT EXISTS modo_estoque_comercial numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_estoque_reservado numeric(1),
    ADD COLUMN IF NOT EXISTS saldo_estoque_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS cota_estoque_segmentar varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_validacao_cota varchar(1),
    ADD COLUMN IF NOT EXISTS deduzir_ped_carteira_cota_dia numeric(1),
    ADD COLUMN IF NOT EXISTS qtde_inicial_sob_consulta numeric,
    ADD COLUMN IF NOT EXISTS qtde_final_sob_consulta numeric,
    ADD COLUMN IF NOT EXISTS fifo_descontar_qtd_reservada numeric(1),
    ADD COLUMN IF NOT EXISTS transferencia_pedido_cota varchar(1),
    ADD COLUMN IF NOT EXISTS percentual_frete_pedido numeric,
    ADD COLUMN IF NOT EXISTS habilita_criterio_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS validar_grupo_icms_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS filtro_digitacao_pedido varchar(1),
    ADD COLUMN IF NOT EXISTS filtro_categoria_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_limite_credito_rpl numeric(1),
    ADD COLUMN IF NOT EXISTS validar_tipo_frete_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS emitir_alerta_pedido_pendente numeric(1),
    ADD COLUMN IF NOT EXISTS emitir_alert_pedido_dt_futura numeric(1),
    ADD COLUMN IF NOT EXISTS busca_especie_cobranca_venda numeric(1),
    ADD COLUMN IF NOT EXISTS id_especie_cobranca_padrao numeric,
    ADD COLUMN IF NOT EXISTS tipo_nome_cliente varchar(1),
    ADD COLUMN IF NOT EXISTS ped_exibir_obs_corpo numeric(1),
    ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar(1),
    ADD COLUMN IF NOT EXISTS ped_exibir_obs_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS validar_duplicidade_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS clientes_bloqueados_pedidoweb numeric(1),
    ADD COLUMN IF NOT EXISTS oculta_valor_faturamento_web numeric(1),
    ADD COLUMN IF NOT EXISTS visualiza_popup_itens numeric(1),
    ADD COLUMN IF NOT EXISTS bloq_alteracao_und_pedidoweb numeric(1),
    ADD COLUMN IF NOT EXISTS valida_linha_prod_pedido_web numeric(1),
    ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric(1),
    ADD COLUMN IF NOT EXISTS grava_preco_liberado_tabela numeric(1),
    ADD COLUMN IF NOT EXISTS insere_produto_base numeric(1),
    ADD COLUMN IF NOT EXISTS exclui_produto_base numeric(1),
    ADD COLUMN IF NOT EXISTS relacionar_estoque_tabela numeric(1),
    ADD COLUMN IF NOT EXISTS liberar_preco_acordo_qtde_neg numeric(1),
    ADD COLUMN IF NOT EXISTS permite_desconto numeric(1),
    ADD COLUMN IF NOT EXISTS venda_liberada numeric(1),
    ADD COLUMN IF NOT EXISTS permite_alterar_preco_venda numeric(1),
    ADD COLUMN IF NOT EXISTS sobconsulta numeric(1),
    ADD COLUMN IF NOT EXISTS forma_apuracao_volume_vendido numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_workflow_tabela_preco numeric(1),
    ADD COLUMN IF NOT EXISTS item_pedido_abaixo_tabela numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_indice_taxa_custo numeric,
    ADD COLUMN IF NOT EXISTS consulta_sintegra numeric(1),
    ADD COLUMN IF NOT EXISTS consulta_sintegra_marchant numeric(1),
    ADD COLUMN IF NOT EXISTS cancelar_aut_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS dias_cancelamento_pedido numeric,
    ADD COLUMN IF NOT EXISTS dias_maximo_entrega numeric,
    ADD COLUMN IF NOT EXISTS validar_data_entrega_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_validacao_data_entrega varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_dias_maximo_entrega varchar(1),
    ADD COLUMN IF NOT EXISTS id_api_integracao_sms numeric,
    ADD COLUMN IF NOT EXISTS id_auto_texto_sms numeric,
    ADD COLUMN IF NOT EXISTS id_api_integracao_link_curto numeric,
    ADD COLUMN IF NOT EXISTS link_base_campanha_venda varchar(500),
    ADD COLUMN IF NOT EXISTS id_auto_texto_email_campanha numeric,
    ADD COLUMN IF NOT EXISTS ativa_horario_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS hora_inicial timestamp(0),
    ADD COLUMN IF NOT EXISTS hora_final timestamp(0),
    ADD COLUMN IF NOT EXISTS id_auto_texto_liberacao_preco numeric,
    ADD COLUMN IF NOT EXISTS conta_corrente_flex_utiliza numeric(1),
    ADD COLUMN IF NOT EXISTS conta_corrente_flex_inicio timestamp(0),
    ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_selo_fiscal numeric(1),
    ADD COLUMN IF NOT EXISTS distribuicao_marchant varchar(1),
    ADD COLUMN IF NOT EXISTS imprime_tipo_nota numeric(1),
    ADD COLUMN IF NOT EXISTS importa_pesos_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_ipi_nota numeric(1),
    ADD COLUMN IF NOT EXISTS hora_inicio_faturamento timestamp(0),
    ADD COLUMN IF NOT EXISTS devolucao_mercadoria varchar(1),
    ADD COLUMN IF NOT EXISTS exibir_pedido_nota_avulsa numeric(1),
    ADD COLUMN IF NOT EXISTS atualiza_totais_nota_fiscal numeric(1),
    ADD COLUMN IF NOT EXISTS valor_pauta_fis numeric,
    ADD COLUMN IF NOT EXISTS utiliza_peso_bruto numeric(1),
    ADD COLUMN IF NOT EXISTS travar_fat_valor_divergente numeric(1),
    ADD COLUMN IF NOT EXISTS atualiza_custo_pedido_faturado numeric(1),
    ADD COLUMN IF NOT EXISTS casa_decimal_peso_nfe numeric,
    ADD COLUMN IF NOT EXISTS utiliza_pauta_transferencia numeric(1),
    ADD COLUMN IF NOT EXISTS vencimento_titulo_data_entrega numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_faturamento_cota numeric(1),
    ADD COLUMN IF NOT EXISTS imp_rastreab_comprov_entrega numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_canhoto_pendente_fat numeric(1),
    ADD COLUMN IF NOT EXISTS canhoto_pendente_dias numeric,
    ADD COLUMN IF NOT EXISTS pesquisa_automatica_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_recibo_pgto_entrega numeric(1),
    ADD COLUMN IF NOT EXISTS inf_numero_lote_produto numeric(1),
    ADD COLUMN IF NOT EXISTS nao_utiliza_conta_especpadrao numeric(1),
    ADD COLUMN IF NOT EXISTS data_emissao_impostos varchar(1),
    ADD COLUMN IF NOT EXISTS cota_faturamento_ate numeric(1),
    ADD COLUMN IF NOT EXISTS cota_quantidade_dias numeric,
    ADD COLUMN IF NOT EXISTS ativar_controle_dt_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS data_inicio_controle_fat timestamp(0),
    ADD COLUMN IF NOT EXISTS hora_saida_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_carga numeric,
    ADD COLUMN IF NOT EXISTS seq_produto_predominante numeric,
    ADD COLUMN IF NOT EXISTS preencher_cep_automaticamente numeric(1),
    ADD COLUMN IF NOT EXISTS consiste_exped_peso_liquido numeric(1),
    ADD COLUMN IF NOT EXISTS casa_decimal_quantidade_nfe numeric,
    ADD COLUMN IF NOT EXISTS serie varchar(5),
    ADD COLUMN IF NOT EXISTS controla_numeracao_nota numeric(1),
    ADD COLUMN IF NOT EXISTS especie varchar(5),
    ADD COLUMN IF NOT EXISTS especie_materia_prima varchar(5),
    ADD COLUMN IF NOT EXISTS serie_materia_prima varchar(5),
    ADD COLUMN IF NOT EXISTS especie_devolucao_entrada varchar(5),
    ADD COLUMN IF NOT EXISTS serie_devolucao_entrada varchar(5),
    ADD COLUMN IF NOT EXISTS especie_devolucao_saida varchar(5),
    ADD COLUMN IF NOT EXISTS serie_devolucao_saida varchar(5),
    ADD COLUMN IF NOT EXISTS especie_dev_materia_prima varchar(5),
    ADD COLUMN IF NOT EXISTS serie_dev_materia_prima varchar(5),
    ADD COLUMN IF NOT EXISTS serie_nfse varchar(5),
    ADD COLUMN IF NOT EXISTS especie_nfse varchar(5),
    ADD COLUMN IF NOT EXISTS serie_nfe_ent_produtor_rural varchar(5),
    ADD COLUMN IF NOT EXISTS serie_nfe_sai_produtor_rural varchar(5),
    ADD COLUMN IF NOT EXISTS especie_nfe_ent_produtor_rural varchar(5),
    ADD COLUMN IF NOT EXISTS especie_nfe_sai_produtor_rural varchar(5),
    ADD COLUMN IF NOT EXISTS codigo_baixa_cancelamento_nota numeric,
    ADD COLUMN IF NOT EXISTS codigo_instrucao_cancelamento numeric,
    ADD COLUMN IF NOT EXISTS tipo_mov_estoque_cancelamento numeric,
    ADD COLUMN IF NOT EXISTS exige_recepcao_cancelamento numeric(1),
    ADD COLUMN IF NOT EXISTS realiza_recepcao_auto numeric(1),
    ADD COLUMN IF NOT EXISTS id_auto_texto_exped_fat_email numeric,
    ADD COLUMN IF NOT EXISTS utiliza_nfe numeric(1),
    ADD COLUMN IF NOT EXISTS pasta_destino_nfe varchar(500),
    ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar(10),
    ADD COLUMN IF NOT EXISTS versao_processo_emissao_nfe varchar(20),
    ADD COLUMN IF NOT EXISTS identificacao_ambiente_nfe numeric(1),
    ADD COLUMN IF NOT EXISTS formato_impressao_danfe numeric(1),
    ADD COLUMN IF NOT EXISTS ip_nfe varchar(50),
    ADD COLUMN IF NOT EXISTS porta_nfe varchar(6),
    ADD COLUMN IF NOT EXISTS tipo_emissor numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_danfe_conferencia numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_nota_avulsa_papel numeric(1),
    ADD COLUMN IF NOT EXISTS nfe_tarja_cancelada numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_documento_pdf numeric(1),
    ADD COLUMN IF NOT EXISTS nao_enviar_transp_op_intermun numeric(1),
    ADD COLUMN IF NOT EXISTS permite_contigencia_fsda numeric(1),
    ADD COLUMN IF NOT EXISTS gerar_contribuicao_fundeinfra numeric(1),
    ADD COLUMN IF NOT EXISTS empresa_local_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS especie_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS fornecedor_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS conta_contabil_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS objeto_custo_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS prefixo_documento_fundeinfra varchar(20),
    ADD COLUMN IF NOT EXISTS dias_vencimento_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS vencimento_prox_mes_fundeinfra numeric(1),
    ADD COLUMN IF NOT EXISTS recolhimento_fundeinfra varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_imposto_fundeinfra numeric,
    ADD COLUMN IF NOT EXISTS gera_estoque_importacao_nota numeric(1),
    ADD COLUMN IF NOT EXISTS almoxarifado_estoque_nota numeric,
    ADD COLUMN IF NOT EXISTS tipo_movimentacao_importacao numeric,
    ADD COLUMN IF NOT EXISTS dados_adicionais_danfe varchar(4000),
    ADD COLUMN IF NOT EXISTS incluir_linha_digitavel_danfe numeric(1),
    ADD COLUMN IF NOT EXISTS nao_imprimir_inf_comp_impostos numeric(1),
    ADD COLUMN IF NOT EXISTS observacao_nota_pauta varchar(4000),
    ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar(400),
    ADD COLUMN IF NOT EXISTS observacao_local_entrega varchar(4000),
    ADD COLUMN IF NOT EXISTS utiliza_frete_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS fechamento_frete_faturamento numeric(1),
    ADD COLUMN IF NOT EXISTS frete_padrao varchar(1),
    ADD COLUMN IF NOT EXISTS calcula_frete_automatico numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_icms_frete_nota numeric(1),
    ADD COLUMN IF NOT EXISTS exibe_valor_frete_nfe numeric(1),
    ADD COLUMN IF NOT EXISTS retencao_icms_frete numeric(1),
    ADD COLUMN IF NOT EXISTS retencao_icms_frete_aliquota numeric,
    ADD COLUMN IF NOT EXISTS retencao_icms_frete_cfop numeric,
    ADD COLUMN IF NOT EXISTS atribuir_mod_frete numeric(1),
    ADD COLUMN IF NOT EXISTS desconsidera_frete_base_ipi numeric(1),
    ADD COLUMN IF NOT EXISTS controla_ctrc_empresa numeric(1),
    ADD COLUMN IF NOT EXISTS especie_nota_frete varchar(5),
    ADD COLUMN IF NOT EXISTS serie_nota_frete varchar(5),
    ADD COLUMN IF NOT EXISTS categoria_frete_venda numeric,
    ADD COLUMN IF NOT EXISTS categoria_frete_transferencia numeric,
    ADD COLUMN IF NOT EXISTS observacao_nota_frete varchar(4000),
    ADD COLUMN IF NOT EXISTS empenho_frete numeric,
    ADD COLUMN IF NOT EXISTS fornecedor_frete numeric,
    ADD COLUMN IF NOT EXISTS fornecedor_titulo_frete numeric,
    ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric,
    ADD COLUMN IF NOT EXISTS fornecedor_import_frete numeric,
    ADD COLUMN IF NOT EXISTS credita_icms_frete numeric(1),
    ADD COLUMN IF NOT EXISTS categoria_frete_saida numeric,
    ADD COLUMN IF NOT EXISTS codigo_indice_titulo_frete numeric,
    ADD COLUMN IF NOT EXISTS empenho_receber_de_frete numeric,
    ADD COLUMN IF NOT EXISTS empenho_receber_fe_frete numeric,
    ADD COLUMN IF NOT EXISTS objeto_custo_receber_frete numeric,
    ADD COLUMN IF NOT EXISTS especie_cobranca_frete numeric,
    ADD COLUMN IF NOT EXISTS codigo_agente_receber_frete numeric,
    ADD COLUMN IF NOT EXISTS gerar_receber_frete_terceiro numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_empresa_local_receber numeric,
    ADD COLUMN IF NOT EXISTS icms_pago_tomador numeric(1),
    ADD COLUMN IF NOT EXISTS sequencial_especie_tit_frete numeric,
    ADD COLUMN IF NOT EXISTS observacao_ctrc varchar(4000),
    ADD COLUMN IF NOT EXISTS utiliza_cte numeric(1),
    ADD COLUMN IF NOT EXISTS versao_layout_cte varchar(10),
    ADD COLUMN IF NOT EXISTS versao_processo_cte varchar(20),
    ADD COLUMN IF NOT EXISTS identificacao_ambiente_cte numeric(1),
    ADD COLUMN IF NOT EXISTS imprime_dacte_conferencia numeric(1),
    ADD COLUMN IF NOT EXISTS modelo_cte varchar(5),
    ADD COLUMN IF NOT EXISTS serie_cte numeric,
    ADD COLUMN IF NOT EXISTS obrigatorio_motorista_cte numeric(1),
    ADD COLUMN IF NOT EXISTS obrigatorio_veiculo_cte numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_instrucao_cobranca numeric,
    ADD COLUMN IF NOT EXISTS cfop_frete_de numeric,
    ADD COLUMN IF NOT EXISTS cfop_frete_fe numeric,
    ADD COLUMN IF NOT EXISTS cfop_nota_frete_de numeric,
    ADD COLUMN IF NOT EXISTS cfop_nota_frete_fe numeric,
    ADD COLUMN IF NOT EXISTS frete_rpa numeric(1),
    ADD COLUMN IF NOT EXISTS peso_bruto_nota_frete numeric(1),
    ADD COLUMN IF NOT EXISTS valida_canhoto_frete numeric(1),
    ADD COLUMN IF NOT EXISTS taxa_entrega_setor numeric(1),
    ADD COLUMN IF NOT EXISTS id_auto_texto_logistica numeric,
    ADD COLUMN IF NOT EXISTS validar_frete_prev_realizado numeric(1),
    ADD COLUMN IF NOT EXISTS categoria_entrada_frete numeric,
    ADD COLUMN IF NOT EXISTS aprovar_frete_divergente numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS imprime_peso_bruto_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_balanca_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS impressao_etiqueta_automatico numeric(1),
    ADD COLUMN IF NOT EXISTS fechamento_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS exibe_opcao_nao_aceita_encerra numeric(1),
    ADD COLUMN IF NOT EXISTS solicita_placa_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS peso_minimo_expedicao numeric,
    ADD COLUMN IF NOT EXISTS peso_maximo_expedicao numeric,
    ADD COLUMN IF NOT EXISTS peso_limite_expedicao numeric,
    ADD COLUMN IF NOT EXISTS trava_data_validade_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS limite_dias_entrega numeric,
    ADD COLUMN IF NOT EXISTS expede_produto_terceiro numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_etiqueta_rast numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_controle_csn numeric(1),
    ADD COLUMN IF NOT EXISTS dias_alerta_peps numeric,
    ADD COLUMN IF NOT EXISTS dias_bloqueio_peps numeric,
    ADD COLUMN IF NOT EXISTS validar_sexo_produto_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS desab_estabilizacao_pesagem numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_mov_dev_armazem numeric,
    ADD COLUMN IF NOT EXISTS utiliza_remessa_armazenagem numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_mov_armazenagem numeric,
    ADD COLUMN IF NOT EXISTS diretorio_arquivo_armazenagem varchar(500),
    ADD COLUMN IF NOT EXISTS imprimir_data_abate_etiqueta numeric(1),
    ADD COLUMN IF NOT EXISTS incluir_devolucao_peps numeric(1),
    ADD COLUMN IF NOT EXISTS solicita_data_abate numeric(1),
    ADD COLUMN IF NOT EXISTS layout_etq_cliente_expedicao numeric,
    ADD COLUMN IF NOT EXISTS peso_minimo_balancao numeric,
    ADD COLUMN IF NOT EXISTS peso_maximo_balancao numeric,
    ADD COLUMN IF NOT EXISTS tara_minima_balancao numeric,
    ADD COLUMN IF NOT EXISTS tara_maxima_balancao numeric,
    ADD COLUMN IF NOT EXISTS peso_medio_gancho numeric,
    ADD COLUMN IF NOT EXISTS peso_medio_pallet numeric,
    ADD COLUMN IF NOT EXISTS confirma_peso_expedicao_tendal numeric(1),
    ADD COLUMN IF NOT EXISTS id_auto_texto_tara_logistica numeric,
    ADD COLUMN IF NOT EXISTS id_auto_texto_exped_logistica numeric,
    ADD COLUMN IF NOT EXISTS percentual_tolerancia_tara numeric,
    ADD COLUMN IF NOT EXISTS percentual_tolerancia_carga numeric,
    ADD COLUMN IF NOT EXISTS email_dest_tara_logistica varchar(500),
    ADD COLUMN IF NOT EXISTS email_dest_exped_logistica varchar(500),
    ADD COLUMN IF NOT EXISTS imprime_etq_cliente_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS manter_marcado_f4_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS exibe_prod_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS permite_pesagem_mult_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS exibe_prod_pai_composicao numeric(1),
    ADD COLUMN IF NOT EXISTS id_layout_etq_caminhao numeric,
    ADD COLUMN IF NOT EXISTS id_layout_etq_carrinho numeric,
    ADD COLUMN IF NOT EXISTS quantidade_itens_carrinho numeric,
    ADD COLUMN IF NOT EXISTS revalidar_valor_pedido_min_exp numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_data_producao_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_area_separacao numeric(1),
    ADD COLUMN IF NOT EXISTS dividir_processo_separacao numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_tamanho_carrinho numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_tamanho_etiqueta_lote numeric(1),
    ADD COLUMN IF NOT EXISTS quantidade_itens_etq_lote numeric,
    ADD COLUMN IF NOT EXISTS utiliza_etiqueta_veiculo numeric(1),
    ADD COLUMN IF NOT EXISTS forma_conferencia_embarque numeric(1),
    ADD COLUMN IF NOT EXISTS id_camara_separacao numeric,
    ADD COLUMN IF NOT EXISTS expedicao_manual_simplificada numeric(1),
    ADD COLUMN IF NOT EXISTS separacao_produtos_por_lote numeric(1),
    ADD COLUMN IF NOT EXISTS dividir_separacao_por_grupo numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_layout_carne_osso_exp numeric(1),
    ADD COLUMN IF NOT EXISTS permissao_estacao_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS layout_cliente_carne_osso numeric,
    ADD COLUMN IF NOT EXISTS id_layout_etq_cliente numeric,
    ADD COLUMN IF NOT EXISTS ativar_controle_pallet numeric(1),
    ADD COLUMN IF NOT EXISTS ativar_peso_pallet_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS id_etiqueta_pesagem_pallet numeric,
    ADD COLUMN IF NOT EXISTS tara_recepcao varchar(1),
    ADD COLUMN IF NOT EXISTS obrigatorio_ordem_compra numeric(1),
    ADD COLUMN IF NOT EXISTS obrigatorio_documento numeric(1),
    ADD COLUMN IF NOT EXISTS scanner_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS solicita_placa_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS arredonda_peso_gancheira numeric(1),
    ADD COLUMN IF NOT EXISTS palletiza_automatico_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS id_pallet_recepcao_produto numeric,
    ADD COLUMN IF NOT EXISTS id_layout_testeira_recepcao numeric,
    ADD COLUMN IF NOT EXISTS id_layout_tendal_recepcao numeric,
    ADD COLUMN IF NOT EXISTS utiliza_data_abate_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_data_validade_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_numero_lote_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_numero_lote_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_data_validade_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS solicita_sif_compra_produtos numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_sif_compra_produtos numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_leitura_etq_fornecedor numeric(1),
    ADD COLUMN IF NOT EXISTS solicita_pecuarista_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS confirmar_peso_transferencia numeric(1),
    ADD COLUMN IF NOT EXISTS obrig_inf_transp_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_almox_padrao_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS almoxarifado_padrao_recepcao numeric,
    ADD COLUMN IF NOT EXISTS valida_doc_rec_transf_produto numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_transf_prod_rastreado numeric(1),
    ADD COLUMN IF NOT EXISTS id_layout_etiqueta_lote_recep numeric,
    ADD COLUMN IF NOT EXISTS obriga_data_abate_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_data_producao_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS obriga_qtde_pecas_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_qtde_pecas_recepcao numeric(1),
    ADD COLUMN IF NOT EXISTS data_boletim_ocorrencia_atual numeric(1),
    ADD COLUMN IF NOT EXISTS permit_liberar_or_sem_chave_nf numeric(1),
    ADD COLUMN IF NOT EXISTS permite_rec_prod_peso_padrao numeric(1),
    ADD COLUMN IF NOT EXISTS almoxarifado_devolucao numeric,
    ADD COLUMN IF NOT EXISTS forma_devolucao_pallet numeric(1),
    ADD COLUMN IF NOT EXISTS montar_pallet_devolucao numeric(1),
    ADD COLUMN IF NOT EXISTS ativa_bloqueio_devolucao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_controle_vida_recep numeric(1),
    ADD COLUMN IF NOT EXISTS fornecedor_icms numeric,
    ADD COLUMN IF NOT EXISTS empenho_icms numeric,
    ADD COLUMN IF NOT EXISTS objeto_custo_icms numeric,
    ADD COLUMN IF NOT EXISTS objeto_custo_icmsst_ant numeric,
    ADD COLUMN IF NOT EXISTS empresa_local_icmsst_ant numeric,
    ADD COLUMN IF NOT EXISTS exibir_icms_antecipado_danfe numeric(1),
    ADD COLUMN IF NOT EXISTS gerar_titulo_receber_separado numeric(1),
    ADD COLUMN IF NOT EXISTS dia_vencimento_titulo numeric,
    ADD COLUMN IF NOT EXISTS inclui_icms_antecipado_receber numeric(1),
    ADD COLUMN IF NOT EXISTS limite_atraso_bloqueio numeric,
    ADD COLUMN IF NOT EXISTS processa_bloqueio_automatico numeric(1),
    ADD COLUMN IF NOT EXISTS motivo_auto_bloqueio varchar(200),
    ADD COLUMN IF NOT EXISTS processa_auto_desbloqueio numeric(1),
    ADD COLUMN IF NOT EXISTS motivo_auto_desbloqueio varchar(200),
    ADD COLUMN IF NOT EXISTS bloqueio_cliente_altera numeric(1),
    ADD COLUMN IF NOT EXISTS desbloqueio_rede numeric(1),
    ADD COLUMN IF NOT EXISTS validar_existencia_titulos_ven numeric(1),
    ADD COLUMN IF NOT EXISTS bloqueio_rede numeric(1),
    ADD COLUMN IF NOT EXISTS ativa_politica_pontualidade numeric(1),
    ADD COLUMN IF NOT EXISTS numero_job_pontualidade numeric,
    ADD COLUMN IF NOT EXISTS alterar_situacao_bloqueio_aut numeric(1),
    ADD COLUMN IF NOT EXISTS alterar_situacao_bloqueio_ina numeric(1),
    ADD COLUMN IF NOT EXISTS alterar_situacao_desbloqueio numeric(1),
    ADD COLUMN IF NOT EXISTS numero_job_inadimplencia numeric,
    ADD COLUMN IF NOT EXISTS numero_job_inatividade numeric,
    ADD COLUMN IF NOT EXISTS processa_bloqueio_inatividade numeric(1),
    ADD COLUMN IF NOT EXISTS rotina_bloqueio_inadimplencia varchar(200),
    ADD COLUMN IF NOT EXISTS executa_bloqueio_dias_uteis numeric(1),
    ADD COLUMN IF NOT EXISTS quantidade_dias_desbloqueado numeric,
    ADD COLUMN IF NOT EXISTS ultima_compra_realizada numeric,
    ADD COLUMN IF NOT EXISTS processa_maior_acumulo numeric(1),
    ADD COLUMN IF NOT EXISTS numero_job_maior_acumulo numeric,
    ADD COLUMN IF NOT EXISTS processa_maior_exposicao numeric(1),
    ADD COLUMN IF NOT EXISTS numero_job_maior_exposicao numeric,
    ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric(1),
    ADD COLUMN IF NOT EXISTS alcada_aprovar_avfinanceira numeric(1),
    ADD COLUMN IF NOT EXISTS aprovar_desbloq_inadimplente numeric(1),
    ADD COLUMN IF NOT EXISTS aprovar_desbloqueio_inativos numeric(1),
    ADD COLUMN IF NOT EXISTS bo_permite_usuario_excluir numeric(1),
    ADD COLUMN IF NOT EXISTS bo_permite_outros_excluir numeric(1),
    ADD COLUMN IF NOT EXISTS id_auto_texto numeric,
    ADD COLUMN IF NOT EXISTS notificar_titulo_vencendo numeric(1),
    ADD COLUMN IF NOT EXISTS serie_certificado varchar(5),
    ADD COLUMN IF NOT EXISTS graus_certificado numeric,
    ADD COLUMN IF NOT EXISTS vias_certificado numeric,
    ADD COLUMN IF NOT EXISTS informar_numero_sif numeric(1),
    ADD COLUMN IF NOT EXISTS imp_dt_prod_val_tp_conservacao numeric(1),
    ADD COLUMN IF NOT EXISTS abatimento_titulo_devolucao numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_baixa_devolucao numeric,
    ADD COLUMN IF NOT EXISTS incluir_nota_dev_reg_entrada numeric(1),
    ADD COLUMN IF NOT EXISTS incluir_fretes numeric(1),
    ADD COLUMN IF NOT EXISTS instrucao_cob_cancelamento numeric,
    ADD COLUMN IF NOT EXISTS ocorrencia_pagar_cancelamento numeric,
    ADD COLUMN IF NOT EXISTS rastreabilidade_refaturamento numeric(1),
    ADD COLUMN IF NOT EXISTS permite_nfe_nao_autorizada_dev numeric(1),
    ADD COLUMN IF NOT EXISTS gera_desc_tit_acordo_comercial numeric(1),
    ADD COLUMN IF NOT EXISTS expedir_com_uma_dev_pendente numeric(1),
    ADD COLUMN IF NOT EXISTS tipo_baixa_compen_dev_receber numeric,
    ADD COLUMN IF NOT EXISTS tipo_baixa_compen_dev_pagar numeric,
    ADD COLUMN IF NOT EXISTS limite_quebra_peso numeric,
    ADD COLUMN IF NOT EXISTS add_bo_inform_adicionais_nfe numeric(1),
    ADD COLUMN IF NOT EXISTS roteirizar_pedidos varchar(1),
    ADD COLUMN IF NOT EXISTS roteirizar_pedidos_filtro varchar(1),
    ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric,
    ADD COLUMN IF NOT EXISTS caminho_gravacao_arquivo_exp varchar(500),
    ADD COLUMN IF NOT EXISTS caminho_imp_ped_roteirizador varchar(500),
    ADD COLUMN IF NOT EXISTS senha_ws_visilog varchar(100),
    ADD COLUMN IF NOT EXISTS usuario_ws_visilog varchar(100),
    ADD COLUMN IF NOT EXISTS id_api_ravex numeric,
    ADD COLUMN IF NOT EXISTS id_empresa_ravex varchar(50),
    ADD COLUMN IF NOT EXISTS id_embarcador_ravex varchar(50),
    ADD COLUMN IF NOT EXISTS atualizar_coordenadas_cliente numeric(1),
    ADD COLUMN IF NOT EXISTS roteirizacao_crossdocking numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_monitoramento_viagem numeric(1),
    ADD COLUMN IF NOT EXISTS web_service_host varchar(500),
    ADD COLUMN IF NOT EXISTS web_service_url varchar(500),
    ADD COLUMN IF NOT EXISTS web_service_usuario varchar(100),
    ADD COLUMN IF NOT EXISTS web_service_senha varchar(100),
    ADD COLUMN IF NOT EXISTS caminho_exportacao_xml varchar(500),
    ADD COLUMN IF NOT EXISTS temperatura_minima numeric,
    ADD COLUMN IF NOT EXISTS temperatura_maxima numeric,
    ADD COLUMN IF NOT EXISTS codigo_cancelamento varchar(50),
    ADD COLUMN IF NOT EXISTS tipo_monitoramento varchar(3),
    ADD COLUMN IF NOT EXISTS layout_integracao varchar(1),
    ADD COLUMN IF NOT EXISTS id_api_carga_pathfind numeric,
    ADD COLUMN IF NOT EXISTS id_api_carga_trafegus numeric,
    ADD COLUMN IF NOT EXISTS codigo_pgr_padrao varchar(50),
    ADD COLUMN IF NOT EXISTS id_api_apisul numeric,
    ADD COLUMN IF NOT EXISTS cnpj_embarcador_apisullog varchar(20),
    ADD COLUMN IF NOT EXISTS integra_safe_trace numeric(1),
    ADD COLUMN IF NOT EXISTS host_safe_trace varchar(500),
    ADD COLUMN IF NOT EXISTS url_safe_trace varchar(500),
    ADD COLUMN IF NOT EXISTS usuario_safe_trace varchar(100),
    ADD COLUMN IF NOT EXISTS senha_safe_trace varchar(100),
    ADD COLUMN IF NOT EXISTS destinatario_safe_trace varchar(500),
    ADD COLUMN IF NOT EXISTS id_auto_texto_safe_trace numeric,
    ADD COLUMN IF NOT EXISTS atualiza_status_pedido_jcom numeric(1),
    ADD COLUMN IF NOT EXISTS agrupa_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS integracao_cliente_jcom numeric(1),
    ADD COLUMN IF NOT EXISTS id_cliente_tamanho numeric,
    ADD COLUMN IF NOT EXISTS id_tipo_atendimento numeric,
    ADD COLUMN IF NOT EXISTS id_cliente_metragem numeric,
    ADD COLUMN IF NOT EXISTS id_cliente_funcionarios numeric,
    ADD COLUMN IF NOT EXISTS bandejado numeric(1),
    ADD COLUMN IF NOT EXISTS id_publico_vendas numeric,
    ADD COLUMN IF NOT EXISTS id_cliente_niveis numeric,
    ADD COLUMN IF NOT EXISTS codigo_representante numeric,
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
    ADD COLUMN IF NOT EXISTS ativar_integracao_multi_cte numeric(1),
    ADD COLUMN IF NOT EXISTS codigo_filial_integ_multi_cte numeric,
    ADD COLUMN IF NOT EXISTS id_integracao_api_multi_cte numeric,
    ADD COLUMN IF NOT EXISTS multicte_categoria numeric,
    ADD COLUMN IF NOT EXISTS multicte_comp_categoria numeric,
    ADD COLUMN IF NOT EXISTS multicte_conta_contabil numeric,
    ADD COLUMN IF NOT EXISTS multicte_objeto_custo numeric,
    ADD COLUMN IF NOT EXISTS id_canal_vendas numeric,
    ADD COLUMN IF NOT EXISTS situacao_cliente_auto_bloqueio numeric,
    ADD COLUMN IF NOT EXISTS situacao_cliente_desbloqueado numeric,
    ADD COLUMN IF NOT EXISTS situacao_cliente_inativo numeric,
    ADD COLUMN IF NOT EXISTS hr_execucao_job_pontualidade numeric,
    ADD COLUMN IF NOT EXISTS situacao_cliente_precadastrado numeric,
    ADD COLUMN IF NOT EXISTS hora_bloqueio_inadimplencia numeric,
    ADD COLUMN IF NOT EXISTS hora_bloqueio_inatividade numeric,
    ADD COLUMN IF NOT EXISTS especie_titulo_icms numeric,
    ADD COLUMN IF NOT EXISTS conta_contabil_icmsst_ant numeric,
    ADD COLUMN IF NOT EXISTS especie_titulo_icmsst_ant numeric,
    ADD COLUMN IF NOT EXISTS especie_titulo_meia_nota numeric,
    ADD COLUMN IF NOT EXISTS especie_cobranca_meia_nota numeric,
    ADD COLUMN IF NOT EXISTS id_documento_termo_compromisso numeric,
    ADD COLUMN IF NOT EXISTS id_categoria_viagem numeric,
    ADD COLUMN IF NOT EXISTS sequencial_tipo_despesa numeric,
    ADD COLUMN IF NOT EXISTS sequencial_tipo_despesa_descar numeric,
    ADD COLUMN IF NOT EXISTS despesa_taxa_entrega numeric,
    ADD COLUMN IF NOT EXISTS tipo_despesa_complemento numeric,
    ADD COLUMN IF NOT EXISTS especie_comissao_cancelamento numeric,
    ADD COLUMN IF NOT EXISTS conta_compensacao_dev numeric,
    ADD COLUMN IF NOT EXISTS emitente_id_entidade numeric,
    ADD COLUMN IF NOT EXISTS hora_notificacao_lembrete_tit numeric,
    ADD COLUMN IF NOT EXISTS hr_execucao_job_cancel_pedido numeric,
    ADD COLUMN IF NOT EXISTS hr_execucao_maior_acumulo numeric,
    ADD COLUMN IF NOT EXISTS hr_execucao_maior_exposicao numeric,
    ADD COLUMN IF NOT EXISTS id_tipo_despesa_pedagio numeric,
    ADD COLUMN IF NOT EXISTS sequencial_tipo_cliente numeric,
    ADD COLUMN IF NOT EXISTS id_tipo_cadastro numeric,
    ADD COLUMN IF NOT EXISTS id_destino_recepcao numeric,
    ADD COLUMN IF NOT EXISTS tabela_preco_estoque numeric,
    ADD COLUMN IF NOT EXISTS id_setor_industria numeric,
    ADD COLUMN IF NOT EXISTS id_motivo_bloqueio numeric,
    ADD COLUMN IF NOT EXISTS bloqueio_cliente_novo numeric(1),
    ADD COLUMN IF NOT EXISTS verifica_estoque numeric(1),
    ADD COLUMN IF NOT EXISTS desconto_frete_item numeric(1),
    ADD COLUMN IF NOT EXISTS validar_producao_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_calculo_icms_frete numeric(1),
    ADD COLUMN IF NOT EXISTS visualizar_tipo_agente numeric(1),
    ADD COLUMN IF NOT EXISTS valor_minimo_boleto numeric,
    ADD COLUMN IF NOT EXISTS taxa_adicional numeric,
    ADD COLUMN IF NOT EXISTS numero_job_cancel_pedido numeric,
    ADD COLUMN IF NOT EXISTS codigo_fornecedor_icmsst_ant numeric,
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido_re numeric,
    ADD COLUMN IF NOT EXISTS sequencial_tabela_preco_re numeric,
    ADD COLUMN IF NOT EXISTS sequencial_condicao_pagto_re numeric,
    ADD COLUMN IF NOT EXISTS id_especie_cobranca_remessa numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_label_1 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_2 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_3 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_4 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_5 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_6 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_7 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_8 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_9 varchar(100),
    ADD COLUMN IF NOT EXISTS almoxarifado_label_10 varchar(100),
    ADD COLUMN IF NOT EXISTS libera_preco_alteracao_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_cadastro numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_expedicao numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_fat_saida numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_oc_originacao numeric(1),
    ADD COLUMN IF NOT EXISTS consultar_sefaz_fat_originacao numeric(1),
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_1 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_2 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_3 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_4 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_5 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_6 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_7 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_8 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_9 numeric,
    ADD COLUMN IF NOT EXISTS almoxarifado_produto_10 numeric,
    ADD COLUMN IF NOT EXISTS observacao varchar(4000);
-- One order per loading position of a list. Checked at commit: a list is
-- renumbered one order at a time, and positions pass through repeats then.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'pedido_romaneio_ordem_carregamento') THEN
        ALTER TABLE vorta_ven.pedido ADD CONSTRAINT pedido_romaneio_ordem_carregamento
            UNIQUE (sequencial_romaneio, ordem_carregamento) DEFERRABLE INITIALLY DEFERRED;
    END IF;
END $$;

-- Sales parameters: the delivery-date weeks of a company (the general week,
-- all scope columns Null, and exception weeks of one region, line or
-- delivery window each), the users exempt from them, the users with order
-- hours of their own, and the certificate observations.
CREATE TABLE IF NOT EXISTS vorta_ven.linha (
    sequencial_linha numeric PRIMARY KEY,
    codigo_linha numeric,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_ven.janela_entrega (
    id_janela_entrega numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametros_dt_entrega_ped;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_dt_entrega_ped (
    id_parametros_dt_entrega_ped numeric PRIMARY KEY
        DEFAULT nextval('vorta_ven.sq_parametros_dt_entrega_ped'),
    codigo_empresa numeric NOT NULL,
    dia_semana numeric(1) NOT NULL CHECK (dia_semana BETWEEN 1 AND 7),
    ate_horario numeric,
    ate_numero_dias numeric,
    apos_horario numeric,
    apos_numero_dias numeric,
    sequencial_regiao_venda numeric,
    sequencial_linha numeric,
    id_janela_entrega numeric,
    -- One row per company, scope (the general week has none) and weekday:
    -- two workstations adding the same week write it once.
    CONSTRAINT uk_parametros_dt_entrega_ped UNIQUE NULLS NOT DISTINCT
        (codigo_empresa, sequencial_regiao_venda, sequencial_linha, id_janela_entrega, dia_semana)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_usuario_excecao_dt_entrega;
CREATE TABLE IF NOT EXISTS vorta_ven.usuario_excecao_dt_entrega (
    id_usuario_excecao_dt_entrega numeric PRIMARY KEY
        DEFAULT nextval('vorta_ven.sq_usuario_excecao_dt_entrega'),
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_usuario_excecao_horario;
CREATE TABLE IF NOT EXISTS vorta_ven.usuario_excecao_horario (
    id_usuario_excecao_horario numeric PRIMARY KEY
        DEFAULT nextval('vorta_ven.sq_usuario_excecao_horario'),
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL,
    horario_inicial timestamp(0),
    horario_final timestamp(0)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametros_obs_certificado;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_obs_certificado (
    id_parametros_obs_certificado numeric PRIMARY KEY
        DEFAULT nextval('vorta_ven.sq_parametros_obs_certificado'),
    codigo_empresa numeric NOT NULL,
    observacao_geral text,
    observacao_corpo text
);

-- A workstation's scale parameters per company.
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_balanca (
    estacao varchar(100) NOT NULL,
    codigo_empresa numeric NOT NULL,
    permite_enderecar_camara numeric(1) DEFAULT 0,
    PRIMARY KEY (estacao, codigo_empresa)
);

-- Sales parameters: the companies whose agents see the agent types.
CREATE TABLE IF NOT EXISTS vorta_ven.permissao_tipo_agente (
    id_permissao_tipo_agente numeric PRIMARY KEY,
    id_parametro numeric NOT NULL,
    id_tipo_agente numeric
);

-- Sales parameters: the users a company lets remove orders from a load list
-- and cancel a load list, and the keys of the agent exceptions of the order
-- cancellation and of the users allowed to change an order's expedition form.
-- The defaults keep statements that name no key working.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_permissao_remov_pedido_rom;
CREATE TABLE IF NOT EXISTS vorta_ven.permissao_remover_pedido_rom (
    id_permissao_remov_pedido_rom numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_permissao_cancelar_romaneio;
CREATE TABLE IF NOT EXISTS vorta_ven.permissao_cancelar_romaneio (
    id_permissao_cancelar_romaneio numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametros_excecao_agt_can;
ALTER TABLE vorta_ven.parametros_excecao_agente_can
    ADD COLUMN IF NOT EXISTS id_parametros_excecao_agt_can numeric
        DEFAULT nextval('vorta_ven.sq_parametros_excecao_agt_can') PRIMARY KEY;
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_usuario_forma_expedicao;
ALTER TABLE vorta_ven.usuario_forma_expedicao
    ADD COLUMN IF NOT EXISTS id_usuario_forma_expedicao numeric
        DEFAULT nextval('vorta_ven.sq_usuario_forma_expedicao') PRIMARY KEY;
-- The transfer category's lookup offers the categories of operation 'R'.
ALTER TABLE vorta_ven.categoria_pedido ADD COLUMN IF NOT EXISTS operacao varchar(1);

-- Credit and collection of the sales parameters. The credit-limit
-- permissions of a company's users: a key and a company beside the two
-- columns the order entry reads (appended, so a statement that names only
-- those two keeps working).
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_permissao_analise_credito;
ALTER TABLE vorta_ven.permissao_analise_credito
    ADD COLUMN IF NOT EXISTS id_permissao_credito numeric
        DEFAULT nextval('vorta_ven.sq_permissao_analise_credito') PRIMARY KEY,
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS aprovar_credito numeric(1) DEFAULT 0;
-- The value levels of credit approval, shared by every company, and the
-- users authorised at each level ("A" approval, "V" visa). A level that
-- still has users cannot go.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_alcada_limite_credito;
CREATE TABLE IF NOT EXISTS vorta_ven.alcada_limite_credito (
    id_alcada_limite_credito numeric PRIMARY KEY,
    valor_inicial numeric(15,2) NOT NULL,
    valor_final numeric(15,2) NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_alcada_limite_credito_usuar;
CREATE TABLE IF NOT EXISTS vorta_ven.alcada_limite_credito_usuario (
    id_alcada_limite_credito_usuar numeric PRIMARY KEY,
    id_alcada_limite_credito numeric NOT NULL
        REFERENCES vorta_ven.alcada_limite_credito (id_alcada_limite_credito),
    usuario varchar(30) NOT NULL,
    operacao varchar(2) NOT NULL
);
-- The users who may delete other users' collection comments, per company.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametros_usuario_cobranca;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_usuario_cobranca (
    id_parametros_usuario_cobranca numeric
        DEFAULT nextval('vorta_ven.sq_parametros_usuario_cobranca') PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL,
    UNIQUE (codigo_empresa, usuario)
);

-- Sales parameters, billing: the predominant product's list, the reception
-- destinations of the cancellation, the entity's kind (CPF or CNPJ), and the
-- company's NF-e contingency authorisations and XML download authorisations.
ALTER TABLE vorta_ven.produto ADD COLUMN IF NOT EXISTS ativo varchar(1);
CREATE OR REPLACE VIEW vorta_ven.v_produto AS
    SELECT sequencial_produto, codigo_produto, descricao, ativo FROM vorta_ven.produto;
CREATE OR REPLACE VIEW vorta_ven.v_destino_recepcao_produto_mat AS
    SELECT id_destino_recepcao_produto, codigo_destino, descricao, id_camara, ativo
      FROM vorta_ven.destino_recepcao_produto;
ALTER TABLE vorta_ven.entidade ADD COLUMN IF NOT EXISTS tipo_entidade varchar(1);
CREATE OR REPLACE VIEW vorta_ven.v_entidade AS
    SELECT id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, cep, ativa, tipo_entidade
      FROM vorta_ven.entidade;
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_param_nfe_contingencia;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_nfe_contingencia (
    id_param_nfe_contingencia numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    numero_autorizacao varchar(50) NOT NULL,
    data_inicio timestamp(0) NOT NULL,
    numero_inicial numeric NOT NULL,
    numero_final numeric NOT NULL,
    quantidade numeric,
    vencido numeric(1) DEFAULT 0,
    CHECK (numero_final > numero_inicial)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametros_autoriza_xml;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_autoriza_xml (
    id_parametros_autoriza_xml numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    id_entidade numeric NOT NULL,
    UNIQUE (codigo_empresa, id_entidade)
);

-- Sales parameters, expedition and reception: the products excepted from the
-- weight confirmation at the rail, the workstations allowed to ship boxed
-- goods or bone-in meat (a row per kind), and the users allowed to receive
-- products with more than a third of their shelf life gone.
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametro_expedicao_tendal;
CREATE TABLE IF NOT EXISTS vorta_ven.parametro_expedicao_tendal (
    id_parametro_expedicao_tendal numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    sequencial_produto numeric NOT NULL,
    UNIQUE (codigo_empresa, sequencial_produto)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_parametro_estacao_expedicao;
CREATE TABLE IF NOT EXISTS vorta_ven.parametros_estacao_expedicao (
    id_parametro_estacao_expedicao numeric PRIMARY KEY,
    id_parametro_balanca numeric NOT NULL,
    codigo_empresa numeric NOT NULL,
    permite_caixaria numeric(1) DEFAULT 0,
    permite_carne_com_osso numeric(1) DEFAULT 0,
    CHECK (permite_caixaria + permite_carne_com_osso = 1)
);
CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_permis_controle_vida_recep;
CREATE TABLE IF NOT EXISTS vorta_ven.permissao_controle_vida_recep (
    id_permis_controle_vida_recep numeric PRIMARY KEY,
    codigo_empresa numeric NOT NULL,
    usuario varchar(30) NOT NULL,
    UNIQUE (codigo_empresa, usuario)
);
-- Sales parameters, integration tab: the classes a service type allows and
-- pre-fills, its first row first.
CREATE TABLE IF NOT EXISTS vorta_ven.tipo_atendimento_item (
    id_tipo_atendimento_item numeric PRIMARY KEY,
    id_tipo_atendimento numeric NOT NULL,
    id_cliente_metragem numeric,
    id_cliente_funcionarios numeric,
    id_cliente_niveis numeric,
    bandejado numeric(1)
);
-- The order portal's client integration is a one-letter code ("E" entity,
-- "P" pre-registration), as its radio group stores it.
ALTER TABLE vorta_ven.parametros ALTER COLUMN integracao_cliente_jcom TYPE varchar(1);
-- Sales parameters, billing: the products whose quantity becomes the
-- invoice's volume count (shared by all companies).
ALTER TABLE vorta_ven.produto ADD COLUMN IF NOT EXISTS assume_volume_nota numeric(1) DEFAULT 0;
-- Every change of a company's DANFE additional data goes into the parameter log.
CREATE OR REPLACE FUNCTION vorta_ven.parametros_log_dados_danfe() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF NEW.dados_adicionais_danfe IS NULL THEN
            RETURN NEW;
        END IF;
    ELSIF NEW.dados_adicionais_danfe IS NOT DISTINCT FROM OLD.dados_adicionais_danfe THEN
        RETURN NEW;
    END IF;
    INSERT INTO vorta.parametro_log (nome_tabela, nome_campo, chave_tabela, valor_atual)
    VALUES ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE',
            'CODIGO_EMPRESA: ' || NEW.codigo_empresa::text, NEW.dados_adicionais_danfe);
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS parametros_log_dados_danfe ON vorta_ven.parametros;
CREATE TRIGGER parametros_log_dados_danfe AFTER INSERT OR UPDATE OF dados_adicionais_danfe
    ON vorta_ven.parametros FOR EACH ROW EXECUTE FUNCTION vorta_ven.parametros_log_dados_danfe();
