-- Demo data: the companies' CNPJ, and the ICMS groups of the products with a
-- rule for every order category and every state the clients are in, so that
-- the printed orders flag no product with a missing ICMS group.
UPDATE vorta_fis.empresa
   SET cgc = (ARRAY['12345678000195', '12345678000276', '12345678000357', '98765432000198'])[codigo_empresa]
 WHERE codigo_empresa BETWEEN 1 AND 4 AND cgc IS NULL;
INSERT INTO vorta_ven.grupo_icms (codigo_grupo_icms) VALUES (10), (20) ON CONFLICT DO NOTHING;
-- Fresh cuts and the boxed, processed goods.
UPDATE vorta_ven.produto SET codigo_grupo_icms = CASE WHEN tipo_unidade = 'U' THEN 20 ELSE 10 END
 WHERE codigo_grupo_icms IS NULL;
INSERT INTO vorta_ven.item_grupo_icms (codigo_grupo_icms, destino, sequencial_categoria_pedido, aliquota_icms,
    aliquota_ipi)
SELECT g.codigo_grupo_icms, u.uf, c.sequencial_categoria_pedido,
       CASE WHEN u.uf = 'MT' THEN 17 WHEN g.codigo_grupo_icms = 10 THEN 7 ELSE 12 END, 0
  FROM vorta_ven.grupo_icms g
 CROSS JOIN (SELECT DISTINCT uf FROM vorta_fin.cliente WHERE uf IS NOT NULL) u
 CROSS JOIN vorta_ven.categoria_pedido c
 WHERE g.codigo_grupo_icms IN (10, 20)
   AND NOT EXISTS (SELECT 1 FROM vorta_ven.item_grupo_icms i
                    WHERE i.codigo_grupo_icms = g.codigo_grupo_icms AND i.destino = u.uf
                      AND i.sequencial_categoria_pedido = c.sequencial_categoria_pedido);
