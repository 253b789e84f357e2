-- PKG_PARAMETROS: routines of the host on the sales parameters.
CREATE SCHEMA IF NOT EXISTS pkg_parametros;

-- Who holds company p_codigo_empresa's parameters row that another session
-- waited for (compat.usuario_bloqueio); NULL when no one is known.
CREATE OR REPLACE FUNCTION pkg_parametros.usuario_bloqueio_parametros(p_codigo_empresa numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT compat.usuario_bloqueio('vorta_ven.parametros'::regclass, p.xmax) FROM vorta_ven.parametros p
     WHERE p.codigo_empresa = p_codigo_empresa
$$;
