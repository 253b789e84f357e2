-- Demo data for load lists: the representatives' commission type, the
-- products' gross weight, and how the companies order a list's loading.
INSERT INTO vorta_fin.tipo_comissao VALUES (1, 'Padrão', 'S'), (2, 'Repasse', 'R');
UPDATE vorta_fin.representante SET id_tipo_comissao = 1, razao_social = nome_fantasia;
UPDATE vorta_ven.produto SET peso_bruto = CASE WHEN tipo_unidade = 'U' THEN 10.4 ELSE 1 END;
UPDATE vorta_ven.entidade SET fantasia = nome WHERE fantasia IS NULL;
UPDATE vorta_ven.parametros SET utiliza_ordem_carregamento = 0, utiliza_ordem_entrega = 0;
-- New lists are numbered after the demo's own.
DO $$ BEGIN PERFORM setval('vorta_ven.sq_romaneio', (SELECT max(sequencial_romaneio) FROM vorta_ven.romaneio)::bigint); END $$;
