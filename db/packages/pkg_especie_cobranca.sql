-- PKG_ESPECIE_COBRANCA: whether a charging species may go with a payment
-- condition: yes, unless tests or the demo refuse the pair here.
CREATE SCHEMA IF NOT EXISTS pkg_especie_cobranca;

CREATE TABLE IF NOT EXISTS pkg_especie_cobranca.recusa (
    id_especie_cobranca numeric NOT NULL,
    sequencial_condicao_pagamento numeric NOT NULL
);
CREATE OR REPLACE FUNCTION pkg_especie_cobranca.especie_cobranca_permitida(
    p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM pkg_especie_cobranca.recusa r
                              WHERE r.id_especie_cobranca = p_id_especie_cobranca
                                AND r.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
                THEN 0 ELSE 1 END
$$;
