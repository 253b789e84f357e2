-- Demo data: price release. Every product priced in every table (cost at
-- 60 %), the demo user's release bands (up to 5 % or up to R$ 2,00 below
-- the table price) without the out-of-band right, an agreement for one
-- client and a few releases already granted.
UPDATE vorta_ven.item_preco
   SET preco = round((18 + sequencial_produto * 3.7)::numeric, 2),
       preco_custo = round((18 + sequencial_produto * 3.7)::numeric * 0.6, 2),
       venda_liberada = 1;
INSERT INTO vorta_ven.faixa_liberacao_preco VALUES (1, 0, 5, 'P'), (2, 0.01, 2, 'V');
INSERT INTO vorta_ven.faixa_liberacao_preco_user VALUES (1, 'DEMO'), (2, 'DEMO');
UPDATE vorta_rh.funcionario SET permite_prec_fora_fx_liberacao = 0 WHERE username = 'DEMO';
INSERT INTO vorta_ven.condicao_desconto (codigo_cliente, desconto_instrucao, desconto_instrucao_acrescido)
VALUES (1005, 3, 1);
DO $$ BEGIN PERFORM setval('vorta_ven.sq_liberacao_preco', 100); END $$;
INSERT INTO vorta_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, data_vencimento, comissao,
    altera_comissao, preco_custo_anterior, preco_custo_liberado, altera_preco_custo, venda_liberada,
    liberado_preco_fora_alcada, rede, usuario)
SELECT 90 + g, 1, 1000 + g, 1 + g % 6, 1, g, i.preco, i.preco - 1, current_date + 10 + g, 0, 0, i.preco_custo, 0, 0,
       1, 0, 0, 'DEMO'
  FROM generate_series(1, 5) g
  JOIN vorta_ven.item_preco i ON i.sequencial_tabela_preco = 1 AND i.sequencial_produto = g;
