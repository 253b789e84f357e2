-- PKG_ERRO: turns a technical error message into the text a user reads.
-- The host's own rules are its own; this stand-in keeps the text of a
-- raised application error (ORA-20000..20999) and drops the error codes.
CREATE SCHEMA pkg_erro;

CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    found text[];
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    found := regexp_match(p_mensagem, 'ORA-20[0-9]{3}: *([^\n]*)');
    IF found IS NOT NULL THEN
        RETURN trim(found[1]);
    END IF;
    RETURN trim(p_mensagem);
END $$;
