-- Items as the item entry stores them: the product's unit of sale, one
-- product line released to every representative, every product priced in
-- every table.
UPDATE vorta_ven.item_pedido i SET tipo_unidade_medida = p.tipo_unidade
  FROM vorta_ven.produto p WHERE p.sequencial_produto = i.sequencial_produto;
UPDATE vorta_ven.item_pedido SET modo_embarque = 'L' WHERE modo_embarque = 'N';
UPDATE vorta_ven.produto SET sequencial_linha = 1;
INSERT INTO vorta_ven.linha_representante (sequencial_linha, codigo_representante, desconto)
SELECT 1, r, 0 FROM generate_series(1, 6) r;
INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto)
SELECT t, p FROM generate_series(1, 3) t, generate_series(1, 15) p
 WHERE NOT EXISTS (SELECT 1 FROM vorta_ven.item_preco i
                    WHERE i.sequencial_tabela_preco = t AND i.sequencial_produto = p);
