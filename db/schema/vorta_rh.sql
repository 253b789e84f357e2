-- Schema VORTA_RH: people and their rights.
CREATE SCHEMA vorta_rh;

-- Employees by their database user, with the right to release a load list
-- whose clients could not be checked at the taxpayer registry.
CREATE TABLE IF NOT EXISTS vorta_rh.funcionario (
    codigo_funcionario numeric PRIMARY KEY
);
ALTER TABLE vorta_rh.funcionario
    ADD COLUMN IF NOT EXISTS username varchar(30),
    ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra numeric(1);
-- The company the employee works for (the order-hour exceptions' picker).
ALTER TABLE vorta_rh.funcionario ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

-- Order entry: the user's rights over orders and the user's own entity.
ALTER TABLE vorta_rh.funcionario
    ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
    ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario numeric(1),
    ADD COLUMN IF NOT EXISTS visualiza_pedido_equipe numeric(1),
    ADD COLUMN IF NOT EXISTS alterar_pedidos numeric(1),
    ADD COLUMN IF NOT EXISTS altera_pedido_aprovado numeric(1),
    ADD COLUMN IF NOT EXISTS cancelar_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS visualizar_regioes numeric(1),
    ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda numeric(1),
    ADD COLUMN IF NOT EXISTS permite_gerar_rom_tela_pedido numeric(1),
    ADD COLUMN IF NOT EXISTS permite_cliente_dev_romaneio numeric(1),
    ADD COLUMN IF NOT EXISTS permite_reabrir_pedido numeric(1);

-- Order detail: the user's own entity as a representative, and the freight fields.
ALTER TABLE vorta_rh.funcionario
    ADD COLUMN IF NOT EXISTS id_entidade numeric,
    ADD COLUMN IF NOT EXISTS visualiza_frete_pedido numeric(1);

-- Load lists: the right to change the load of a list a routing system took over.
ALTER TABLE vorta_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_rom_integrado numeric(1);
-- Price release: the right to release a price outside the user's release bands.
ALTER TABLE vorta_rh.funcionario ADD COLUMN IF NOT EXISTS permite_prec_fora_fx_liberacao numeric(1);

-- Item entry: the user's commission rights and the criteria tab.
ALTER TABLE vorta_rh.funcionario
    ADD COLUMN IF NOT EXISTS permite_visualizar_comissao numeric(1),
    ADD COLUMN IF NOT EXISTS modo_alteracao_comissao numeric(1),
    ADD COLUMN IF NOT EXISTS permite_desativar_validacao numeric(1),
    ADD COLUMN IF NOT EXISTS visualiza_criterio_expedicao numeric(1);
-- The employee's name, which the credit approval users' lookup shows.
ALTER TABLE vorta_rh.funcionario ADD COLUMN IF NOT EXISTS nome varchar(100);
