-- Schema VORTA_NFE: electronic invoices.
CREATE SCHEMA vorta_nfe;

-- The NF-e middleware of each company (registry queries).
CREATE TABLE vorta_nfe.parametros (
    codigo_empresa numeric PRIMARY KEY,
    edoc_host varchar(200),
    edoc_porta varchar(10),
    edoc_grupo varchar(50),
    edoc_usuario varchar(100),
    edoc_senha varchar(200),
    -- Longest wait of one registry query in seconds, and largest answer in
    -- KB; empty takes the client's defaults.
    edoc_tempo_limite numeric(4),
    edoc_tamanho_limite numeric(7)
);

-- Electronic invoices of the outgoing notes ('D' = refused by the authority).
CREATE TABLE IF NOT EXISTS vorta_nfe.nota_fiscal (
    sequencial_nota_saida numeric NOT NULL,
    situacao varchar(1)
);

-- Order detail: the invoice of a note as the detail's checks join it.
ALTER TABLE vorta_nfe.nota_fiscal
    ADD COLUMN IF NOT EXISTS sequencial_nota numeric,
    ADD COLUMN IF NOT EXISTS tipo_documento numeric(1);

-- Item export lines: the electronic invoice of an entry note.
ALTER TABLE vorta_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS id_nota_fiscal numeric;
