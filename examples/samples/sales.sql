-- The database behind the samples: what four regions sold in a year.
drop table if exists sales;
create table sales (
    id integer primary key,
    region varchar(10),
    quarter varchar(2),
    product varchar(30),
    customer varchar(40),
    units integer,
    amount double
);

with regions(r, region) as (values (0, 'East'), (1, 'North'), (2, 'South'), (3, 'West')),
     quarters(q) as (values (1), (2), (3), (4)),
     products(p, product, price) as (values (0, 'Desk lamp', 34.5), (1, 'Office chair', 189.0), (2, 'Bookcase', 96.25)),
     customers(c, customer) as (values (0, 'Alder & Finch'), (1, 'Bright Harbour Hotel'), (2, 'Copperfield School'),
                                       (3, 'Dune Street Clinic'), (4, 'Elm Row Studios')),
     orders as (select *, 4 + (r * 17 + q * q * 5 + p * 11) % 37 as units from regions, quarters, products)
insert into sales (region, quarter, product, customer, units, amount)
select region, 'Q' || q, product, customer, units, units * price
from orders join customers on c = (r + q + 2 * p) % 5
order by region, q, p;
