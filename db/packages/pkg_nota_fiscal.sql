-- PKG_NOTA_FISCAL: what the invoice programs offer the parameters window.
CREATE SCHEMA IF NOT EXISTS pkg_nota_fiscal;

-- The substitution variables of the DANFE additional data, with their meaning.
CREATE OR REPLACE FUNCTION pkg_nota_fiscal.ppl_variaveis_dados_infcpl()
RETURNS TABLE (campo varchar(60), significado varchar(200))
LANGUAGE sql IMMUTABLE AS $$
    VALUES ('<numero_pedido>'::varchar(60), 'Número do pedido de venda'::varchar(200)),
           ('<numero_romaneio>', 'Número do romaneio da nota'),
           ('<nome_vendedor>', 'Nome do vendedor do pedido'),
           ('<data_entrega>', 'Data de entrega do pedido'),
           ('<observacao_pedido>', 'Observação do pedido'),
           ('<trecho_observacoes_consumidor_final>',
            'Trecho impresso somente nas notas para consumidor final')
$$;
