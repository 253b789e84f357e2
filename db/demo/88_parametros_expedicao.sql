-- Demo data: what the tabs "Expedição" and "Recepção de Produtos" of the
-- parameters detail window show for the head office: two bone-in products (of
-- their own, so the order entry's products stay as they are), one of them
-- excepted from the weight confirmation at the rail, two scale
-- workstations (one allowed to ship boxed goods) and one user allowed to
-- receive aged products.
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, unidade, unidade_peso,
                               tipo_classificacao)
VALUES (9101, 9101, 'Dianteiro Bovino com Osso', 'P', 'KG', 'KG', 'CCO'),
       (9102, 9102, 'Traseiro Bovino com Osso', 'P', 'KG', 'KG', 'CCO');
INSERT INTO vorta_ven.parametro_expedicao_tendal (id_parametro_expedicao_tendal, codigo_empresa, sequencial_produto)
VALUES (nextval('vorta_ven.sq_parametro_expedicao_tendal'), 1, 9101);
INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, estacao, nome_alias, codigo_empresa, balanca, porta)
VALUES (1, 'EXPEDICAO-01', 'Expedição Caixaria', 1, 'Toledo', 'COM1'),
       (2, 'EXPEDICAO-02', 'Expedição Carne com Osso', 1, 'Toledo', 'COM2');
DO $$ BEGIN PERFORM setval('vorta_pcp.sq_parametro_balanca', 2); END $$;
INSERT INTO vorta_ven.parametros_estacao_expedicao (id_parametro_estacao_expedicao, id_parametro_balanca,
                                                    codigo_empresa, permite_caixaria, permite_carne_com_osso)
VALUES (nextval('vorta_ven.sq_parametro_estacao_expedicao'), 1, 1, 1, 0);
INSERT INTO vorta_ven.permissao_controle_vida_recep (id_permis_controle_vida_recep, codigo_empresa, usuario)
VALUES (nextval('vorta_ven.sq_permis_controle_vida_recep'), 1, 'DEMO');
UPDATE vorta_ven.parametros
   SET confirma_peso_expedicao_tendal = 1, permissao_estacao_expedicao = 1
 WHERE codigo_empresa = 1;
