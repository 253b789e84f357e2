-- PKG_CONTA_CONTABIL: questions about the ledger accounts.
CREATE SCHEMA pkg_conta_contabil;

ALTER TABLE vorta_fis.conta_contabil ADD COLUMN IF NOT EXISTS codigo_conta_contabil_pai numeric;

-- 1 when some account sits below this one (it is not a leaf), else 0.
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM vorta_fis.conta_contabil c
                              WHERE c.codigo_conta_contabil_pai = p_codigo_conta_contabil)
                THEN 1 ELSE 0 END::numeric
$$;
