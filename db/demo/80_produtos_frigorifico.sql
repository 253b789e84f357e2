-- The products as a meat packer sells them: cuts sold and shipped by the kilo,
-- boxed goods by the unit, all shipped through the expedition reader, and a
-- price of each product in each table for the item entry to propose.
UPDATE vorta_ven.produto
   SET tipo_unidade_expedicao = tipo_unidade,
       forma_expedicao_padrao = 'L';
INSERT INTO pkg_tabela_preco.preco (sequencial_tabela_preco, sequencial_produto, preco_tabela)
SELECT i.sequencial_tabela_preco, i.sequencial_produto, i.preco
  FROM vorta_ven.item_preco i
 WHERE NOT EXISTS (SELECT 1 FROM pkg_tabela_preco.preco p
                    WHERE p.sequencial_tabela_preco = i.sequencial_tabela_preco
                      AND p.sequencial_produto = i.sequencial_produto);
-- The tables fix their prices: the item entry proposes the table's price.
INSERT INTO vorta_ven.tipo_tabela (id_tipo_tabela, permitir_alterar_preco)
SELECT 1, 0 WHERE NOT EXISTS (SELECT 1 FROM vorta_ven.tipo_tabela WHERE id_tipo_tabela = 1);
UPDATE vorta_ven.tabela_preco SET id_tipo_tabela = 1 WHERE id_tipo_tabela IS NULL;
