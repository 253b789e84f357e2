-- Demo data: the billing sub-tabs " Fundeinfra ", "Importação Nota Saída
-- (Genérica)", "Dados Adicionais Danfe", "Volume por Produto" and "Frete" of
-- the head office: its Fundeinfra title, the product groups an imported
-- invoice takes out of stock, two earlier DANFE texts, two volume products,
-- the retention of ICMS on freight and the transport kinds of the modalities.
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa)
VALUES (8701, 2187, 'Fundeinfra a Recolher', 1)
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social) VALUES
    (8701, 'Fundo Estadual de Infraestrutura - GO')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (8701, 'GR', 'Guia de Recolhimento')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao)
VALUES (8701, 'Saída por Importação de Nota', 'S')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.familia (codigo_familia, nome_familia, codigo_almoxarifado) VALUES
    (1, 'Bovinos', 70), (2, 'Suínos', 70), (3, 'Embalagens', 71)
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.grupo (codigo_familia, codigo_grupo, nome_grupo, baixa_estoque_importacao_nota) VALUES
    (1, 1, 'Cortes Dianteiros', 1), (1, 2, 'Cortes Traseiros', 1), (1, 3, 'Miúdos', 0),
    (2, 1, 'Pernil e Paleta', 0), (2, 2, 'Lombo e Costela', 1), (3, 1, 'Caixas de Papelão', 0)
ON CONFLICT DO NOTHING;
UPDATE vorta_ven.produto SET assume_volume_nota = 1 WHERE sequencial_produto IN (1, 6);
UPDATE vorta_fis.modalidade_frete_nfe
   SET tipo_transporte = CASE codigo_modalidade_frete WHEN '0' THEN 'P' WHEN '9' THEN 'X' ELSE 'T' END;
INSERT INTO vorta.parametro_log (nome_tabela, nome_campo, chave_tabela, valor_atual, data_alteracao, usuario)
VALUES ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', 'CODIGO_EMPRESA: 1',
        'Mercadoria transportada sob refrigeração. Pedido <numero_pedido>.', TIMESTAMP '2025-09-02 10:15:00', 'MARIA'),
       ('VORTA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', 'CODIGO_EMPRESA: 1',
        'Mercadoria transportada sob refrigeração entre 0 e 4 graus. Pedido <numero_pedido>, vendedor <nome_vendedor>.',
        TIMESTAMP '2026-01-20 16:40:00', 'JOAO');
UPDATE vorta_ven.parametros
   SET gerar_contribuicao_fundeinfra = 1, tipo_imposto_fundeinfra = 1, conta_contabil_fundeinfra = 2187,
       fornecedor_fundeinfra = 8701, especie_fundeinfra = 8701, empresa_local_fundeinfra = 1,
       prefixo_documento_fundeinfra = 'FUNDEINFRA / ', dias_vencimento_fundeinfra = 20,
       vencimento_prox_mes_fundeinfra = 1, recolhimento_fundeinfra = 'A',
       gera_estoque_importacao_nota = 1, almoxarifado_estoque_nota = 70, tipo_movimentacao_importacao = 8701,
       fechamento_frete_faturamento = 1, retencao_icms_frete = 1, retencao_icms_frete_aliquota = 12,
       retencao_icms_frete_cfop = 6352, imprime_icms_frete_nota = 1, atribuir_mod_frete = 0
 WHERE codigo_empresa = 1;
