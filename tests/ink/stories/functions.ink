// roundtrip: 0
// Functions: return values, text output from functions, recursion, reference parameters, functions
// called from choices and conditions, early returns and functions without a return value.
VAR score = 10
VAR calls = 0
Factorial of 6 is {factorial(6)}.
Fibonacci of 10 is {fib(10)}.
~ double_it(score)
Score doubled through a reference: {score}.
~ temp t = 4
~ swap_demo(t)
The temporary passed by reference is now {t}.
Says: {describe(3)} / {describe(0)}.
Text from a function: <>
~ speak()
<> and after.
{is_even(4) and not is_even(7): Even and odd work.}
~ count_calls()
~ count_calls()
Calls counted: {calls}.
Early return: {early(1)} {early(5)}.
* {is_even(score)} An even score choice ({score})
* A choice showing {factorial(3)}
- Gcd of 84 and 36 is {gcd(84, 36)}.
-> END

== function factorial(n)
{ n <= 1:
  ~ return 1
}
~ return n * factorial(n - 1)

== function fib(n)
{ n < 2:
  ~ return n
- else:
  ~ return fib(n - 1) + fib(n - 2)
}

== function double_it(ref value)
~ value = value * 2

== function swap_demo(ref v)
~ v = v + 100

== function describe(n)
{ n:
  - 0: ~ return "none"
  - else: ~ return "{n} items"
}

== function speak()
spoken words

== function is_even(n)
~ return n % 2 == 0

== function count_calls()
~ calls++

== function early(n)
{ n < 3:
  ~ return "small"
}
~ return "large"

== function gcd(a, b)
{ b == 0:
  ~ return a
}
~ return gcd(b, a % b)
